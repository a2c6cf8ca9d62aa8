#pragma once

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Reads a run log a piece at a time, so a viewer can show the start of a big
// log at once. The pieces join to the text that reading the whole file gives.
class RunLogSource
{
public:
    explicit RunLogSource(const QString &path);
    // A log left unfinished is closed at once.
    ~RunLogSource();

    Status openStatus() const { return m_openStatus; }
    // A failed read ends the log.
    Status readStatus() const { return m_readStatus; }
    bool atEnd() const { return m_atEnd; }
    qint64 size() const { return m_size; }
    qint64 position() const { return m_position; }

    // The next piece, from about this many bytes of the file. A piece ends
    // after a line break unless the log ends there, so a CR LF is never split.
    QString next(qsizetype bytes);
    // True once the log turned out not to be UTF-8: the pieces handed out so
    // far are void, and the next ones start the log again, read as Windows-1252.
    bool takeRestart();

private:
    void open();
    void restartAsSingleByte();

    QString m_path;
    std::unique_ptr<TextReader> m_reader;
    // The bytes of a UTF-8 sequence the last read cut short.
    QByteArray m_uncut;
    bool m_latin1 = false;
    bool m_restarted = false;
    bool m_atEnd = false;
    Status m_openStatus;
    Status m_readStatus;
    qint64 m_size = 0;
    qint64 m_position = 0;
    // Text after the last line break of the bytes read so far.
    QString m_carry;
};
