#pragma once

#include "NativeBackend.h"
#include "platform/Platform.h"

#include <QHash>
#include <QList>
#include <QStringList>

// Test doubles of the platform services. They record every call in one
// journal, answer message boxes from a script and can be told to fail.
struct FakeMessage
{
    QString text;
    QString title;
    MessageIcon icon;
    MessageButtons buttons;
};

class FakePlatform
{
public:
    // Installs a fresh set of doubles; the file system works on the real disk
    // unless told otherwise.
    static FakePlatform &install();
    static FakePlatform &instance();

    QStringList journal;

    // Message boxes: answers are taken in order; with none left, OK.
    QList<MessageAnswer> answers;
    QList<FakeMessage> messages;
    QStringList messageTexts() const;

    // File system.
    QString programFolder;
    // As for an installed copy; root could write a real read-only folder.
    bool readOnlyProgramFolder = false;
    QStringList drives;
    QStringList readyDrives;
    QHash<QString, QString> driveRoots;
    // A new project's output folder, as on the Windows desktop.
    QString defaultOutputFolder = QStringLiteral("C:\\temp");
    // Operations that fail, by "open:PATH", "write:PATH", "close:PATH",
    // "read:PATH", "list:PATH", "replace:PATH" or "probe:PATH".
    QHash<QString, Status> failures;

    // Process start, shell open and compiled help.
    QStringList startedCommands;
    QStringList openedDocuments;
    QStringList shownHelpFiles;
    Status startStatus;
    Status openStatus;
    Status helpStatus;

    // Clock.
    QString longDate = QStringLiteral("Tuesday, 5 March 2024");
    QString longTime = QStringLiteral("14:07:09 UTC");
};
