#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

// Someone other than root. The tests run as root on CI, where root passes every
// permission check, so a permission case runs in a child process that has
// given up root for such a user. The ids need no account.
struct OrdinaryUser
{
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// Runs the body as the user in a child process and gives back what the body
// returned. Without root there is no other user to become: then nothing runs,
// and whyNot says so.
std::optional<QByteArray> runAs(const OrdinaryUser &user, const std::function<QByteArray()> &body,
                                QString *whyNot = nullptr);
