#include "run/RunLogSource.h"

#include "platform/Platform.h"
#include "platform/TextCodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {

// How much of these bytes holds no UTF-8 sequence cut short by their end.
qsizetype completeUtf8(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, size); ++back) {
        const auto byte = uchar(bytes.at(size - back));
        if ((byte & 0xC0) == 0x80)
            continue;
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

} // namespace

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
    m_uncut.clear();
}

void RunLogSource::restartAsSingleByte()
{
    m_reader->close();
    open();
    m_latin1 = true;
    m_restarted = true;
}

QString RunLogSource::next(qsizetype bytes)
{
    if (m_atEnd)
        return QString();
    const Result<QByteArray> read = m_reader->readSome(bytes);
    m_readStatus = read.status;
    m_position += read.value.size();
    if (m_readStatus.isOk() && read.value.isEmpty() && !m_uncut.isEmpty()) {
        // The log ends inside a sequence: it is no UTF-8.
        restartAsSingleByte();
        return QString();
    }
    if (!m_readStatus.isOk() || read.value.isEmpty()) {
        m_atEnd = true;
        if (m_openStatus.isOk())
            m_reader->close();
        return std::exchange(m_carry, QString());
    }

    const qsizetype searched = m_carry.size();
    if (m_latin1) {
        m_carry.append(fromWindows1252(read.value));
    } else {
        // Each piece is decoded on its own, without a sequence cut by its end,
        // and only the log's first piece loses a byte order mark.
        QByteArray complete = std::exchange(m_uncut, QByteArray()) + read.value;
        const bool first = m_position == read.value.size();
        m_uncut = complete.sliced(completeUtf8(complete));
        complete.chop(m_uncut.size());
        QStringDecoder utf8(QStringDecoder::Utf8,
                            first ? QStringDecoder::Flag::Stateless
                                  : QStringDecoder::Flag::Stateless |
                                        QStringDecoder::Flag::ConvertInitialBom);
        m_carry.append(utf8.decode(complete));
        if (utf8.hasError()) {
            // Like a whole read, a log that is not UTF-8 is read as Windows-1252 from its start.
            restartAsSingleByte();
            return QString();
        }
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
