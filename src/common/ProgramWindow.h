#pragma once

#include <QWidget>

// A secondary window of the program: modeless, a fixed-size dialog, destroyed
// when closed, and counted as loaded from its creation until it is closed.
class ProgramWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ProgramWindow(const QString &name);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_fitted = false;
};
