#include "platform/posix/UnfinishedSaves.h"

#include "platform/posix/PathWalk.h"
#include "platform/posix/PrivateFolder.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// How a save in place is recovered after a crash.
//
// Before the first old byte is written over, a record goes to the private
// folder "unfinished-saves": the file's device and inode, its path, its whole
// old text and the whole new text (configuration files are small). It is
// written under a partial name, synced and renamed, so only a whole record
// carries a record's name; a partial one that no live save holds locked is a
// dead save's and goes. The record goes once the new text, or the old one
// put back, is synced.
//
// A record left behind is settled at start-up, when its file is loaded and
// when it is saved, always under the file's lock, and then removed, so that
// each is reported once:
// - the file holds the new text: the save had finished, and stays so;
// - the file holds the old text, or what our writes make of the two on the
//   way (new text over the head of the old, old text over the head of the new
//   while putting it back, at a length one of our steps leaves): the old text
//   is put back;
// - anything else, a file gone, or a path that now names another file, was
//   someone else's doing: nothing is written or created, and the old text is
//   kept in a file of its own that the report names.
// Only names that carry the markers below are ever removed, and records are
// only read from the private folder that they were written to, checked alike.
namespace UnfinishedSaves {

namespace {

using namespace DescriptorIo;

const QLatin1String Folder("unfinished-saves");
const QByteArray RecordMarker = ".scrivlet-unfinished-save";
const QByteArray PartialMarker = ".scrivlet-partial-";
const QByteArray KeptMarker = ".scrivlet-old-text";
const QByteArray Magic = "scrivlet-unfinished-save-1";

// The number of a report that an earlier save was cut short.
constexpr int CutShort = EINTR;

struct Contents
{
    quint64 device = 0;
    quint64 inode = 0;
    QByteArray path;
    QByteArray oldText;
    QByteArray newText;
};

QByteArray recordName(const struct stat &file)
{
    return QByteArray::number(quint64(file.st_dev), 16) + '-' +
           QByteArray::number(quint64(file.st_ino), 16) + RecordMarker;
}

QByteArray serialized(const Contents &contents)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << Magic << contents.device << contents.inode << contents.path << contents.oldText
        << contents.newText;
    return bytes;
}

std::optional<Contents> parsed(const QByteArray &bytes)
{
    QDataStream in(bytes);
    QByteArray magic;
    Contents contents;
    in >> magic >> contents.device >> contents.inode >> contents.path >> contents.oldText >>
        contents.newText;
    if (in.status() != QDataStream::Ok || magic != Magic)
        return std::nullopt;
    return contents;
}

QByteArray randomSuffix()
{
    return QByteArray::number(QRandomGenerator::system()->generate64(), 36);
}

enum class State { New, Old, OnTheWay, Foreign };

qsizetype commonFrom(const QByteArray &a, const QByteArray &b, qsizetype from)
{
    qsizetype at = from;
    while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
        ++at;
    return at;
}

// Our writes run from the file's start: the new text over the old, then a
// cut to its length; putting the old text back runs the same way. So the
// file is some old head, then new text, then old tail, each at its own
// offsets.
State stateOf(const QByteArray &now, const QByteArray &oldText, const QByteArray &newText)
{
    if (now == newText)
        return State::New;
    if (now == oldText)
        return State::Old;
    const qsizetype oldHead = commonFrom(now, oldText, 0);
    const qsizetype newEnd = commonFrom(now, newText, oldHead);
    if (now.mid(newEnd) != oldText.mid(newEnd, now.size() - newEnd))
        return State::Foreign;
    const qsizetype longer = std::max(oldText.size(), newText.size());
    const bool lengthOfOurs = now.size() == oldText.size() || now.size() == newText.size() ||
                              (now.size() == newEnd && now.size() <= longer);
    return lengthOfOurs ? State::OnTheWay : State::Foreign;
}

QString named(const QByteArray &path)
{
    return QFile::decodeName(path);
}

Status report(const QString &file, const QString &outcome)
{
    return Status::failed(
        CutShort, QStringLiteral("An earlier save of %1 was cut short%2").arg(file, outcome));
}

// Keeps the old text where the user finds it; gives back where.
Result<QByteArray> keepAside(int folder, const QByteArray &path, const QByteArray &oldText)
{
    const QByteArray base = path.mid(path.lastIndexOf('/') + 1);
    const QByteArray name =
        base + '.' +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss")).toLatin1() +
        '-' + randomSuffix() + KeptMarker;
    Result<QByteArray> result;
    result.value = QFile::encodeName(privateFolderPath(Folder)) + '/' + name;
    Descriptor out(::openat(folder, name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.isOpen()) {
        result.status = Status::fromErrno(errno);
        return result;
    }
    result.status = writeAll(out.get(), oldText);
    if (result.status.isOk() && ::fsync(out.get()) != 0)
        result.status = Status::fromErrno(errno);
    return result;
}

// Settles the record with the file open: gives the report.
Status settleWith(int folder, const QByteArray &recordName, const Contents &record, int fd,
                  bool sameFile)
{
    const QString file = named(record.path);
    const Result<QByteArray> now =
        fd >= 0 && sameFile ? readWhole(fd) : Result<QByteArray>{{}, Status::fromErrno(ENOENT)};
    const State state =
        now.isOk() ? stateOf(now.value, record.oldText, record.newText) : State::Foreign;
    Status result;
    if (state == State::New) {
        result = report(file, QStringLiteral(" after its new text was written whole; the file "
                                             "keeps the new text"));
    } else if (state == State::Old) {
        result = report(file, QStringLiteral(" before it changed the file; the file keeps its "
                                             "old text"));
    } else if (state == State::OnTheWay && writeWhole(fd, record.oldText).isOk()) {
        result = report(file, QStringLiteral("; its old text has been put back"));
    } else {
        const Result<QByteArray> kept = keepAside(folder, record.path, record.oldText);
        // The record stays, and holds the old text, until it can be kept aside.
        if (!kept.isOk())
            return report(file, QStringLiteral(", and its old text could not be kept aside: %1")
                                    .arg(kept.status.description()));
        const QString what =
            !sameFile     ? QStringLiteral("the file has gone or been replaced since")
            : !now.isOk() ? QStringLiteral("the file could not be read")
            : state == State::OnTheWay
                ? QStringLiteral("its old text could not be put back")
                : QStringLiteral("the file has been changed since by another program");
        result = report(file, QStringLiteral(", and %1. The file was left as it is; its old "
                                             "text is kept in %2")
                                  .arg(what, named(kept.value)));
    }
    ::unlinkat(folder, recordName.constData(), 0);
    syncFolder(folder);
    return result;
}

std::optional<Contents> readRecord(int folder, const QByteArray &name, Descriptor &held)
{
    held = Descriptor(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info;
    // Only the user's own, and none that a live save holds.
    if (!held.isOpen() || ::fstat(held.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid() || ::flock(held.get(), LOCK_EX | LOCK_NB) != 0)
        return std::nullopt;
    const Result<QByteArray> bytes = readWhole(held.get());
    return bytes.isOk() ? parsed(bytes.value) : std::nullopt;
}

// A record's name that another user might have planted is refused by the
// folder's own checks; this takes away what dead saves left half written.
void removeDeadPartials(int folder)
{
    for (const QByteArray &name : entryNames(folder)) {
        if (!name.contains(PartialMarker))
            continue;
        Descriptor partial(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (partial.isOpen() && ::flock(partial.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folder, name.constData(), 0);
    }
}

} // namespace

Result<Record> keep(const struct stat &file, const QByteArray &path, const QByteArray &oldText,
                    const QByteArray &newText)
{
    Result<Descriptor> folder = openPrivateFolder(Folder);
    Result<Record> result;
    if (!folder.isOk()) {
        result.status = folder.status;
        return result;
    }
    removeDeadPartials(folder.value.get());
    const QByteArray name = recordName(file);
    const QByteArray partial = name + PartialMarker + randomSuffix();
    Descriptor out(::openat(folder.value.get(), partial.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.isOpen()) {
        result.status = Status::fromErrno(errno);
        return result;
    }
    // Held while the save lives; the lock goes along with the rename.
    ::flock(out.get(), LOCK_EX);
    Status status =
        writeAll(out.get(),
                 serialized({quint64(file.st_dev), quint64(file.st_ino), path, oldText, newText}));
    if (status.isOk() && ::fsync(out.get()) != 0)
        status = Status::fromErrno(errno);
    if (status.isOk() && ::renameat(folder.value.get(), partial.constData(), folder.value.get(),
                                    name.constData()) != 0)
        status = Status::fromErrno(errno);
    if (status.isOk())
        status = syncFolder(folder.value.get());
    if (!status.isOk()) {
        ::unlinkat(folder.value.get(), partial.constData(), 0);
        ::unlinkat(folder.value.get(), name.constData(), 0);
        result.status = status;
        return result;
    }
    result.value.folder = std::move(folder.value);
    result.value.name = name;
    result.value.held = std::move(out);
    return result;
}

void drop(Record &record)
{
    if (!record.folder.isOpen())
        return;
    // A record that stays behind is settled later without harm: the file
    // holds the text it names.
    ::unlinkat(record.folder.get(), record.name.constData(), 0);
    syncFolder(record.folder.get());
    record = Record();
}

std::optional<Status> settle(int fd, const struct stat &file)
{
    const Result<Descriptor> folder = openPrivateFolder(Folder);
    if (!folder.isOk())
        return std::nullopt;
    const QByteArray name = recordName(file);
    Descriptor held;
    const std::optional<Contents> record = readRecord(folder.value.get(), name, held);
    if (!record)
        return std::nullopt;
    const bool same =
        record->device == quint64(file.st_dev) && record->inode == quint64(file.st_ino);
    return settleWith(folder.value.get(), name, *record, fd, same);
}

QList<Status> settleAll(const QByteArray &onlyPath)
{
    QList<Status> reports;
    if (!onlyPath.isEmpty()) {
        // The file's own record, whichever name it was saved under.
        Result<PathWalk::Place> place = PathWalk::openPlace(onlyPath);
        if (!place.isOk())
            return reports;
        Descriptor fd(::openat(place.value.folder.get(), place.value.name.constData(),
                               O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd.isOpen())
            fd = Descriptor(::openat(place.value.folder.get(), place.value.name.constData(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat file;
        if (fd.isOpen() && ::fstat(fd.get(), &file) == 0 && S_ISREG(file.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            if (const std::optional<Status> settled = settle(fd.get(), file))
                reports << *settled;
        }
        return reports;
    }
    const Result<Descriptor> folder = openPrivateFolder(Folder);
    if (!folder.isOk())
        return reports;
    removeDeadPartials(folder.value.get());
    for (const QByteArray &name : entryNames(folder.value.get())) {
        if (!name.endsWith(RecordMarker))
            continue;
        Descriptor held;
        const std::optional<Contents> record = readRecord(folder.value.get(), name, held);
        if (!record)
            continue;
        Descriptor fd;
        struct stat file
        {};
        Result<PathWalk::Place> place = PathWalk::openPlace(record->path);
        if (place.isOk()) {
            fd = Descriptor(::openat(place.value.folder.get(), place.value.name.constData(),
                                     O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            if (!fd.isOpen())
                fd = Descriptor(::openat(place.value.folder.get(), place.value.name.constData(),
                                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        }
        if (fd.isOpen() && ::fstat(fd.get(), &file) == 0 &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        const bool same = fd.isOpen() && S_ISREG(file.st_mode) &&
                          record->device == quint64(file.st_dev) &&
                          record->inode == quint64(file.st_ino);
        reports << settleWith(folder.value.get(), name, *record, fd.get(), same);
    }
    return reports;
}

} // namespace UnfinishedSaves
