#include "run/RunLogSource.h"

#include "platform/Platform.h"

#include <utility>

RunLogSource::RunLogSource(const QString &path)
    : m_path(path)
{
    open();
}

RunLogSource::~RunLogSource()
{
    if (!m_atEnd && m_openStatus.isOk())
        m_reader->close();
}

void RunLogSource::open()
{
    m_reader = Platform::fileSystem().openText(m_path);
    m_openStatus = m_reader->openStatus();
    // A file that did not open is still read from, as a whole read would be,
    // so that the failed read is reported too.
    m_atEnd = false;
    m_size = m_openStatus.isOk() ? m_reader->size() : 0;
    m_position = 0;
    m_carry.clear();
    m_decoder = QStringDecoder(QStringDecoder::Utf8);
}

QString RunLogSource::next(qsizetype bytes)
{
    if (m_atEnd)
        return QString();
    const Result<QByteArray> read = m_reader->readSome(bytes);
    m_readStatus = read.status;
    m_position += read.value.size();
    if (!m_readStatus.isOk() || read.value.isEmpty()) {
        m_atEnd = true;
        if (m_openStatus.isOk())
            m_reader->close();
        return std::exchange(m_carry, QString());
    }

    const qsizetype searched = m_carry.size();
    m_carry.append(m_latin1 ? QString::fromLatin1(read.value) : m_decoder.decode(read.value));
    if (!m_latin1 && m_decoder.hasError()) {
        // Like a whole read, a log that is not UTF-8 is read as Latin-1 from its start.
        m_reader->close();
        open();
        m_latin1 = true;
        m_restarted = true;
        return QString();
    }
    // Only the new text can hold a break the carried text lacked. A CR at the
    // very end may yet be the start of a CR LF.
    qsizetype cut = -1;
    for (qsizetype i = m_carry.size() - 1; i >= searched && cut < 0; --i) {
        if (m_carry.at(i) == u'\n')
            cut = i + 1;
        else if (m_carry.at(i) == u'\r')
            cut = i + 1 < m_carry.size() ? i + 1 : i;
    }
    if (cut <= 0)
        return QString();
    QString piece = std::exchange(m_carry, QString());
    m_carry = piece.sliced(cut);
    piece.truncate(cut);
    return piece;
}

bool RunLogSource::takeRestart()
{
    return std::exchange(m_restarted, false);
}
