#pragma once

#include <QObject>

class QAction;
class QLineEdit;
class QWidget;

// Marks a path pattern box whose text cannot be a regular expression, as it
// is typed: a warning sign at the box's end, whose tool tip and the box's
// description name the error and where it lies. A colour alone would not
// tell everyone.
class PatternErrorFlag : public QObject
{
    Q_OBJECT

public:
    explicit PatternErrorFlag(QLineEdit *box);

    // The help text as the box's description: behind the error, if any.
    static QString describe(const QWidget *control, const QString &help);

private:
    void update();

    QLineEdit *m_box;
    QAction *m_sign;
};
