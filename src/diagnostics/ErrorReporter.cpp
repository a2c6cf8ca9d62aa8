/*
 * This code builds two texts for each error from the same fields: a short message for a box and a
 * dated block for the GUI log. It appends the block before it shows the box. Argument values are
 * masked before either text is built, and the log's fields also have their control characters
 * escaped. The log writers report their own failures through ErrorContext, which calls back into
 * ReportError, and s_appendingReport ends that loop while an append runs.
 */
#include "diagnostics/ErrorReporter.h"

#include "common/Globals.h"
#include "diagnostics/ErrorContext.h"
#include "diagnostics/SecretMasking.h"
#include "platform/Platform.h"

#include <algorithm>

namespace {

// CRLF ends the lines in both texts on every platform.
const QLatin1String crlf("\r\n");

// lineEnd lets the log end the task line with CRLF while the message ends with nothing.
QString details(qint32 number, const QString &description, const QString &module,
                const QString &method, const QString &argumentNames, const QString &argumentValues,
                const QString &task, const QString &lineEnd)
{
    return QLatin1String("\tError Number: ") + QString::number(number) + crlf +
           QLatin1String("\tError Description: ") + description + crlf +
           QLatin1String("\tError Module: ") + module + crlf + QLatin1String("\tError Method: ") +
           method + crlf + QLatin1String("\tError Argument Names: ") + argumentNames + crlf +
           QLatin1String("\tError Argument Values: ") + argumentValues + crlf +
           QLatin1String("\tError Task: ") + task + lineEnd;
}

// Set while a report is being appended. A failing append is not announced on
// its own: the report being written still shows in its message box, and a
// report of the append could only lead to another append.
bool s_appendingReport = false;

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    // This covers the C0 controls, DEL, the C1 controls and the Unicode line and paragraph
    // separators.
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

// A field holding a line break could write lines of its own into the log, so
// in the log every control character of a field is shown by its code.
QString escaped(const QString &field)
{
    // A field without control characters is returned as it is, with no copy built.
    if (std::none_of(field.begin(), field.end(), isControl))
        return field;
    QString text;
    text.reserve(field.size() + 16);
    for (const QChar c : field) {
        // A line feed becomes <U+000A>: the code is padded to four hex digits, and the whole tag
        // is then uppercased.
        if (isControl(c))
            text += QStringLiteral("<U+%1>").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        else
            text += c;
    }
    return text;
}

QString composeLogReport(qint32 number, const QString &description, const QString &module,
                         const QString &method, const QString &argumentNames,
                         const QString &argumentValues, const QString &task,
                         const QString &longDate, const QString &longTime)
{
    // The block opens with a line break, and details ends with CRLF before another CRLF, which
    // leaves an empty line after each report. Only the heading is uppercased.
    return crlf + (globals().ProductTitle + QLatin1String(" Application Error:")).toUpper() + crlf +
           QLatin1String("\tError Date: ") + escaped(longDate) + crlf +
           QLatin1String("\tError Time: ") + escaped(longTime) + crlf +
           details(number, escaped(description), escaped(module), escaped(method),
                   escaped(argumentNames), escaped(argumentValues), escaped(task), crlf) +
           crlf;
}

// The log's name alone where it lies beside the program, else its full path.
QString shownLogName()
{
    // The full path in GuiLogPath is compared with what storagePath makes of it.
    const QString log = globals().GuiLogPath;
    const QString stored = Platform::fileSystem().storagePath(log);
    // When storagePath leaves the path unchanged, the message names the log GUI.log; otherwise it
    // shows the path storagePath gives.
    return stored == log ? QStringLiteral("GUI.log") : stored;
}

QString composeMessageReport(qint32 number, const QString &description, const QString &module,
                             const QString &method, const QString &argumentNames,
                             const QString &argumentValues, const QString &task)
{
    // The message starts with a line such as "Error 6: Overflow in Module1.AddDatabase()" and
    // repeats the details unescaped, with no final line end.
    return QLatin1String("Error ") + QString::number(number) + QLatin1String(": ") + description +
           QLatin1String(" in ") + module + QLatin1Char('.') + method + QLatin1String("()") + crlf +
           QLatin1String("See the log file '") + shownLogName() +
           QLatin1String("' for full details of this error.") +
           details(number, description, module, method, argumentNames, argumentValues, task,
                   QString());
}

} // namespace

void ReportError(qint32 number, const QString &description, const QString &module,
                 const QString &method, const QString &argumentNames, const QString &argumentValues,
                 const QString &task)
{
    // A report raised while a report is being appended is dropped whole, with neither a log entry
    // nor a box, so a failing log file cannot recurse.
    if (s_appendingReport)
        return;
    // An empty task shows as "Unspecified" in both texts.
    const QString shownTask = task.isEmpty() ? QStringLiteral("Unspecified") : task;
    // Only the values are masked, and both texts get the masked form; the argument names stay as
    // given.
    const QString values = maskSecrets(argumentValues);
    const QString message =
        composeMessageReport(number, description, module, method, argumentNames, values, shownTask);
    // Date and time are read once and appear only in the log block.
    const QString date = Platform::clock().longDate();
    const QString time = Platform::clock().longTime();
    const QString report = composeLogReport(number, description, module, method, argumentNames,
                                            values, shownTask, date, time);
    // The guard covers only the append, so reports raised later, including while the box is shown,
    // are handled again.
    s_appendingReport = true;
    AppendToGUILogFile(globals().GuiLogPath, report);
    s_appendingReport = false;
    Platform::messageBoxes().show(message, globals().ProductTitle, MessageIcon::Critical,
                                  MessageButtons::Ok);
}

void CreateGUILogFile(const QString &LogName, const QString &FileBody)
{
    // "N/A" takes the body's place, so a report does not repeat the whole file text.
    ErrorContext context(QStringLiteral("Module1"), QStringLiteral("CreateGUILogFile"),
                         QStringLiteral("Creating Log File"),
                         QStringLiteral("LogName As String, FileBody As String"),
                         LogName + QLatin1String(", N/A"));
    const auto file = Platform::fileSystem().createText(LogName);
    // Every step runs even after an earlier one fails, and each failure is reported separately.
    context.check(file->openStatus());
    context.check(file->write(FileBody));
    context.check(file->close());
}

void AppendToGUILogFile(const QString &LogName, const QString &FileBody)
{
    ErrorContext context(QStringLiteral("Module1"), QStringLiteral("AppendToGUILogFile"),
                         QStringLiteral("Appending to Log File"),
                         QStringLiteral("LogName As String, FileBody As String"),
                         LogName + QLatin1String(", N/A"));
    // When called from ReportError, a failure here meets the guard and is dropped; other callers
    // get each failure reported.
    const auto file = Platform::fileSystem().appendText(LogName);
    context.check(file->openStatus());
    context.check(file->write(FileBody));
    context.check(file->close());
}
