#pragma once

#include <QString>

enum class MessageIcon { None, Critical };
enum class MessageButtons { Ok, OkCancel };
enum class MessageAnswer { Ok, Cancel };

class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Modal; closing the box without a button counts as Cancel.
    virtual MessageAnswer show(const QString &text, const QString &title, MessageIcon icon,
                               MessageButtons buttons) = 0;
};
