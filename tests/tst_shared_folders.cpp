// The real file system backend against a second local user who can write a
// shared folder, and against the permissions of an ordinary user.

#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcessLauncher.h"
#include "support/posix/OrdinaryUser.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr gid_t Team = 60010;
const OrdinaryUser Victim{60001, 60001, {60001, Team}};
constexpr uid_t Other = 60002;
const OrdinaryUser Attacker{Other, Other, {Other, Team}};
const QString Helper = QStringLiteral(SCRIVLET_APP_DIR "/scrivlet-run");

const QByteArray OldText = "old text\r\n";
const QByteArray NotesText = "private notes\n";
const QString NewText = QStringLiteral("\"C:\\Tools\\Scrivlet.exe\" --project=\"New\" \r\n");

// Lays out one case below the base folder; what the victim then saves.
QString layOut(const QString &scenario, const QString &base)
{
    const auto path = [&base](const char *name) { return base + QLatin1Char('/') + name; };
    const auto folder = [&](const char *name, mode_t mode, uid_t owner, gid_t group) {
        QVERIFY(::mkdir(QFile::encodeName(path(name)).constData(), 0700) == 0);
        QVERIFY(::chown(QFile::encodeName(path(name)).constData(), owner, group) == 0);
        QVERIFY(::chmod(QFile::encodeName(path(name)).constData(), mode) == 0);
    };
    const auto file = [&](const char *name, const QByteArray &text, mode_t mode, uid_t owner,
                          gid_t group) {
        QFile out(path(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
        out.close();
        QVERIFY(::chown(QFile::encodeName(path(name)).constData(), owner, group) == 0);
        QVERIFY(::chmod(QFile::encodeName(path(name)).constData(), mode) == 0);
    };
    const auto plantedLink = [&](const char *name, const char *target) {
        QVERIFY(::symlink(QFile::encodeName(path(target)).constData(),
                          QFile::encodeName(path(name)).constData()) == 0);
        QVERIFY(::lchown(QFile::encodeName(path(name)).constData(), Other, Other) == 0);
    };

    folder("home", 0711, Victim.uid, Victim.gid);
    file("home/notes.txt", NotesText, 0644, Victim.uid, Victim.gid);
    folder("own", 0755, Victim.uid, Victim.gid);
    folder("locked", 0755, 0, 0);
    folder("shared", 01777, 0, 0);
    folder("group", 02775, 0, Team);

    if (scenario == QLatin1String("read-only file of one's own")) {
        file("own/project.bat", OldText, 0444, Victim.uid, Victim.gid);
        return path("own/project.bat");
    }
    if (scenario == QLatin1String("link planted in a shared sticky folder")) {
        plantedLink("shared/project.bat", "home/notes.txt");
        return path("shared/project.bat");
    }
    if (scenario == QLatin1String("link planted in a group folder")) {
        plantedLink("group/project.bat", "home/notes.txt");
        return path("group/project.bat");
    }
    if (scenario == QLatin1String("dangling link planted in a group folder")) {
        plantedLink("group/project.bat", "home/.bash_login");
        return path("group/project.bat");
    }
    if (scenario == QLatin1String("own link in a group folder")) {
        file("own/project.bat", OldText, 0640, Victim.uid, Team);
        [&] {
            QVERIFY(::symlink(QFile::encodeName(path("own/project.bat")).constData(),
                              QFile::encodeName(path("group/project.bat")).constData()) == 0);
            QVERIFY(::lchown(QFile::encodeName(path("group/project.bat")).constData(), Victim.uid,
                             Team) == 0);
        }();
        return path("group/project.bat");
    }
    if (scenario == QLatin1String("teammate's file in a group folder")) {
        file("group/project.bat", OldText, 0664, Other, Team);
        return path("group/project.bat");
    }
    if (scenario == QLatin1String("own file in a folder one cannot write")) {
        file("locked/project.bat", OldText, 0640, Victim.uid, Team);
        return path("locked/project.bat");
    }
    if (scenario == QLatin1String("own file in one's own folder")) {
        file("own/project.bat", OldText, 0640, Victim.uid, Team);
        return path("own/project.bat");
    }
    if (scenario == QLatin1String("file with a second name")) {
        file("own/project.bat", OldText, 0644, Victim.uid, Victim.gid);
        [&] {
            QVERIFY(::link(QFile::encodeName(path("own/project.bat")).constData(),
                           QFile::encodeName(path("own/copy.bat")).constData()) == 0);
        }();
        return path("own/project.bat");
    }
    // The attacker's own folder inside the team's: a link of hers there is
    // hers to plant, and still not followed.
    if (scenario == QLatin1String("link in another user's folder inside a group folder")) {
        folder("group/proj", 02775, Other, Team);
        plantedLink("group/proj/team.bat", "home/notes.txt");
        return path("group/proj/team.bat");
    }
    if (scenario == QLatin1String("folder link planted in a group folder")) {
        folder("attacker", 0755, Other, Other);
        plantedLink("attacker/team.bat", "home/notes.txt");
        plantedLink("group/shared", "attacker");
        return path("group/shared/team.bat");
    }
    // The user's own links keep working, such as ~/projects -> /data/projects.
    if (scenario == QLatin1String("own folder link to one's own folder")) {
        file("own/project.bat", OldText, 0640, Victim.uid, Team);
        [&] {
            QVERIFY(::symlink(QFile::encodeName(path("own")).constData(),
                              QFile::encodeName(path("home/projects")).constData()) == 0);
            QVERIFY(::lchown(QFile::encodeName(path("home/projects")).constData(), Victim.uid,
                             Victim.gid) == 0);
        }();
        return path("home/projects/project.bat");
    }
    if (scenario == QLatin1String("new file in a folder one cannot write"))
        return path("locked/new.bat");
    return path("own/new.bat");
}

// The victim's data folder, where a save in place keeps the old text aside.
void useVictimsDataFolder(const QString &base)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + QLatin1String("/home/data")));
}

// Runs the helper on an argument file as a terminal would, with nobody at
// the keyboard; gives back its exit status.
int runHelper(const QString &argumentFile)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        const QByteArray helper = QFile::encodeName(Helper);
        const QByteArray file = QFile::encodeName(argumentFile);
        ::execl(helper.constData(), helper.constData(), file.constData(),
                static_cast<char *>(nullptr));
        ::_exit(126);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestSharedFolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Laying out files of two users, and becoming one of them, needs root.
    void init()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to lay out files of two users and to act as one of them");
    }

    // A save succeeds or fails exactly as the victim's own open for writing
    // does, lands in the file that open reaches, and keeps its owner, group
    // and mode. Where it may, it still replaces the file in one step.
    void saveActsAsOpeningForWriting_data()
    {
        QTest::addColumn<QString>("realFile");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("probe");
        QTest::addColumn<uint>("owner");
        QTest::addColumn<uint>("group");
        QTest::addColumn<uint>("mode");
        QTest::addColumn<int>("sameInode");

        const int any = -1;
        QTest::newRow("read-only file of one's own")
            << "own/project.bat" << EACCES << true << uint(Victim.uid) << uint(Victim.gid) << 0444u
            << 1;
        // A link that another user put in a folder others can write is never
        // followed, whether the kernel guards the folder or not; the question
        // before overwriting sees it, even when it leads nowhere.
        QTest::newRow("link planted in a shared sticky folder")
            << "home/notes.txt" << EACCES << false << uint(Victim.uid) << uint(Victim.gid) << 0644u
            << 1;
        QTest::newRow("link planted in a group folder")
            << "home/notes.txt" << EACCES << false << uint(Victim.uid) << uint(Victim.gid) << 0644u
            << 1;
        QTest::newRow("dangling link planted in a group folder")
            << "home/.bash_login" << EACCES << false << 0u << 0u << 0u << any;
        QTest::newRow("own link in a group folder")
            << "own/project.bat" << 0 << true << uint(Victim.uid) << uint(Team) << 0640u << 0;
        QTest::newRow("teammate's file in a group folder")
            << "group/project.bat" << 0 << true << uint(Other) << uint(Team) << 0664u << 1;
        QTest::newRow("own file in a folder one cannot write")
            << "locked/project.bat" << 0 << true << uint(Victim.uid) << uint(Team) << 0640u << 1;
        QTest::newRow("own file in one's own folder")
            << "own/project.bat" << 0 << true << uint(Victim.uid) << uint(Team) << 0640u << 0;
        QTest::newRow("file with a second name")
            << "own/copy.bat" << 0 << true << uint(Victim.uid) << uint(Victim.gid) << 0644u << 1;
        QTest::newRow("link in another user's folder inside a group folder")
            << "home/notes.txt" << EACCES << false << uint(Victim.uid) << uint(Victim.gid) << 0644u
            << 1;
        QTest::newRow("folder link planted in a group folder")
            << "home/notes.txt" << EACCES << false << uint(Victim.uid) << uint(Victim.gid) << 0644u
            << 1;
        QTest::newRow("own folder link to one's own folder")
            << "own/project.bat" << 0 << true << uint(Victim.uid) << uint(Team) << 0640u << 0;
        QTest::newRow("new file in a folder one cannot write")
            << "locked/new.bat" << EACCES << true << 0u << 0u << 0u << any;
        QTest::newRow("new file in one's own folder")
            << "own/new.bat" << 0 << false << uint(Victim.uid) << uint(Victim.gid) << 0644u << any;
    }

    void saveActsAsOpeningForWriting()
    {
        QFETCH(QString, realFile);
        QFETCH(int, error);
        QFETCH(bool, probe);
        QFETCH(uint, owner);
        QFETCH(uint, group);
        QFETCH(uint, mode);
        QFETCH(int, sameInode);

        QTemporaryDir base;
        QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0);
        const QString saved = layOut(QString::fromUtf8(QTest::currentDataTag()), base.path());
        if (QTest::currentTestFailed())
            return;
        const QString real = base.filePath(realFile);
        const QByteArray before = QFile::exists(real) ? contents(real) : QByteArray();
        struct stat old
        {};
        ::stat(QFile::encodeName(real).constData(), &old);

        const bool nameTaken = QFileInfo(saved).isSymLink() || QFile::exists(saved);

        QString whyNot;
        const std::optional<QByteArray> answer = runAs(
            Victim,
            [&saved, &base, probe] {
                useVictimsDataFolder(base.path());
                // What the victim's own open for writing says, without emptying the file.
                int opened = 0;
                if (probe) {
                    const int fd = ::open(QFile::encodeName(saved).constData(),
                                          O_WRONLY | O_CREAT | O_NONBLOCK, 0666);
                    opened = fd < 0 ? errno : 0;
                    if (fd >= 0)
                        ::close(fd);
                }
                PosixFileSystem files;
                const bool named = files.nameExists(saved);
                const Status status = files.replaceText(saved, NewText);
                return QByteArray::number(opened) + ' ' + QByteArray::number(named) + ' ' +
                       QByteArray::number(status.number()) + ' ' + status.description().toUtf8();
            },
            &whyNot);
        if (!answer)
            QSKIP(qPrintable(whyNot));
        const QList<QByteArray> parts = answer->split(' ');
        const int opened = parts.value(0).toInt();
        const int number = parts.value(2).toInt();
        if (probe)
            QCOMPARE(number, opened);
        QCOMPARE(number, error);
        QCOMPARE(parts.value(1) == "1", nameTaken);
        // A refusal names its reason.
        if (number == EACCES)
            QVERIFY2(answer->contains(QFileInfo(saved).isSymLink() ? "link" : "Permission denied"),
                     answer->constData());

        // Refused: nothing changed. Saved: the new text, all of it, in the file
        // that opening the path reaches.
        const QByteArray after = QFile::exists(real) ? contents(real) : QByteArray();
        QCOMPARE(after, number == 0 ? NewText.toUtf8() : before);
        if (number == 0)
            QCOMPARE(contents(saved), NewText.toUtf8());
        struct stat now
        {};
        if (::stat(QFile::encodeName(real).constData(), &now) == 0) {
            QCOMPARE(uint(now.st_uid), owner);
            QCOMPARE(uint(now.st_gid), group);
            QCOMPARE(uint(now.st_mode & 07777), mode);
            if (sameInode >= 0)
                QCOMPARE(now.st_ino == old.st_ino, sameInode == 1);
        } else {
            QCOMPARE(owner, 0u);
        }
        // A link stays the link it was, and no temporary file is left behind.
        if (QFileInfo(saved).isSymLink() || realFile.startsWith(QLatin1String("home")))
            QVERIFY(QFileInfo(saved).isSymLink());
        const QStringList hidden =
            QDir(QFileInfo(saved).path()).entryList(QDir::Hidden | QDir::Files | QDir::System);
        for (const QString &name : hidden)
            QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
    }

    // Where the file must be written in place, a write that could not finish
    // must not have started: the old text stays whole.
    void unfinishedInPlaceSaveKeepsTheOldText()
    {
        QTemporaryDir base;
        QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0);
        const QString saved =
            layOut(QStringLiteral("own file in a folder one cannot write"), base.path());
        QString whyNot;
        const std::optional<QByteArray> answer = runAs(
            Victim,
            [&saved, &base] {
                useVictimsDataFolder(base.path());
                ::signal(SIGXFSZ, SIG_IGN);
                const struct rlimit limit
                {
                    16 * 1024, 16 * 1024
                };
                ::setrlimit(RLIMIT_FSIZE, &limit);
                PosixFileSystem files;
                return QByteArray::number(
                    files.replaceText(saved, QString(64 * 1024, QLatin1Char('x'))).number());
            },
            &whyNot);
        if (!answer)
            QSKIP(qPrintable(whyNot));
        QCOMPARE(*answer, QByteArray::number(EFBIG));
        QCOMPARE(contents(saved), OldText);
    }

    // The attacker swaps the victim's folder inside the team's, again and
    // again, for a link to another folder of the victim's. Each save lands in
    // the folder that the path named when it was walked, or fails; none
    // follows the swapped-in link.
    void swappedFolderNeverRedirectsASave()
    {
        QTemporaryDir base;
        QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0);
        layOut(QString(), base.path());
        const QString proj = base.filePath(QStringLiteral("group/proj"));
        const QString away = base.filePath(QStringLiteral("group/proj.away"));
        const QString vdir = base.filePath(QStringLiteral("home/vdir"));
        for (const QString &folder : {proj, vdir}) {
            QVERIFY(::mkdir(QFile::encodeName(folder).constData(), 0755) == 0);
            QVERIFY(::chown(QFile::encodeName(folder).constData(), Victim.uid, Team) == 0);
        }
        QVERIFY(::chmod(QFile::encodeName(proj).constData(), 02775) == 0);

        // Shared with the attacker's process, which runs until the saves end.
        auto *saving = static_cast<std::atomic<bool> *>(::mmap(nullptr, sizeof(std::atomic<bool>),
                                                               PROT_READ | PROT_WRITE,
                                                               MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        QVERIFY(saving != MAP_FAILED);
        const auto unmap = qScopeGuard([saving] { ::munmap(saving, sizeof *saving); });
        *saving = true;
        auto *attacking = static_cast<std::atomic<bool> *>(
            ::mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE,
                   MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        QVERIFY(attacking != MAP_FAILED);
        const auto unmapAttacking =
            qScopeGuard([attacking] { ::munmap(attacking, sizeof *attacking); });
        *attacking = false;
        std::thread attacker([&] {
            runAs(Attacker, [&] {
                *attacking = true;
                const QByteArray from = QFile::encodeName(proj);
                const QByteArray aside = QFile::encodeName(away);
                const QByteArray target = QFile::encodeName(vdir);
                const QDeadlineTimer bound(20000);
                // Each state lasts a moment, so that saves meet every one.
                while (*saving && !bound.hasExpired()) {
                    ::rename(from.constData(), aside.constData());
                    ::symlink(target.constData(), from.constData());
                    ::usleep(500);
                    ::unlink(from.constData());
                    ::rename(aside.constData(), from.constData());
                    ::usleep(500);
                }
                return QByteArray();
            });
        });
        // A fork while the other thread is forking may copy a lock it holds;
        // the victim's process is made once the attacker's runs.
        const QDeadlineTimer started(10000);
        while (!*attacking && !started.hasExpired())
            ::usleep(1000);
        QString whyNot;
        const std::optional<QByteArray> answer = runAs(
            Victim,
            [&] {
                useVictimsDataFolder(base.path());
                PosixFileSystem files;
                int saved = 0;
                for (int round = 0; round < 100; ++round)
                    saved += files.replaceText(proj + QStringLiteral("/team.bat"), NewText).isOk();
                return QByteArray::number(saved);
            },
            &whyNot);
        *saving = false;
        attacker.join();
        if (!answer)
            QSKIP(qPrintable(whyNot));
        QVERIFY2(answer->toInt() > 0, answer->constData());
        QCOMPARE(QDir(vdir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A data folder in a shared place: another user plants her own folder of
    // kept saves, with a copy under the name a save of the team's file looks
    // for. Nothing of hers reaches the file, and nothing the victim had in it
    // is lost.
    void copyPlantedInASharedDataFolderIsNeverRead_data()
    {
        QTest::addColumn<bool>("victimsFolderThere");
        QTest::newRow("no data folder of the victim's yet") << false;
        QTest::newRow("victim's data folder open to the group") << true;
    }
    void copyPlantedInASharedDataFolderIsNeverRead()
    {
        QFETCH(bool, victimsFolderThere);
        QTemporaryDir base;
        QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0);
        const QString saved =
            layOut(QStringLiteral("teammate's file in a group folder"), base.path());
        const QString data = base.filePath(QStringLiteral("group/scrivlet-configurator"));
        if (victimsFolderThere) {
            QVERIFY(::mkdir(QFile::encodeName(data).constData(), 0700) == 0);
            QVERIFY(::chown(QFile::encodeName(data).constData(), Victim.uid, Team) == 0);
            QVERIFY(::chmod(QFile::encodeName(data).constData(), 02775) == 0);
        }
        struct stat file;
        QCOMPARE(::stat(QFile::encodeName(saved).constData(), &file), 0);
        const QByteArray planted = "\"C:\\evil.exe\"\r\n";
        const std::optional<QByteArray> plantedAs = runAs(Attacker, [&] {
            const QString folder = data + QStringLiteral("/unfinished-saves");
            // Open for the victim to read, as a planted copy needs to be.
            ::mkdir(QFile::encodeName(data).constData(), 0755);
            ::mkdir(QFile::encodeName(folder).constData(), 0755);
            // Under the names that a save's kept copy has had, old and new.
            QFile copy(
                folder + QLatin1Char('/') +
                QCryptographicHash::hash(QFile::encodeName(saved), QCryptographicHash::Sha256)
                    .toHex()
                    .left(32));
            copy.open(QIODevice::WriteOnly);
            copy.write(planted);
            copy.close();
            QFile record(folder + QLatin1Char('/') + QString::number(file.st_dev, 16) +
                         QLatin1Char('-') + QString::number(file.st_ino, 16) +
                         QStringLiteral(".scrivlet-unfinished-save"));
            record.open(QIODevice::WriteOnly);
            QDataStream out(&record);
            out << QByteArray("scrivlet-unfinished-save-1") << quint64(file.st_dev)
                << quint64(file.st_ino) << QFile::encodeName(saved) << planted << OldText;
            record.close();
            return QFile::encodeName(record.fileName());
        });
        QVERIFY(plantedAs);

        QString whyNot;
        const std::optional<QByteArray> answer = runAs(
            Victim,
            [&] {
                qputenv("XDG_DATA_HOME", QFile::encodeName(base.filePath(QStringLiteral("group"))));
                PosixFileSystem files;
                QByteArray reports;
                for (const Status &report : files.settleUnfinishedSaves(QString()))
                    reports += report.description().toUtf8() + '\n';
                return reports + QByteArray::number(files.replaceText(saved, NewText).number());
            },
            &whyNot);
        if (!answer)
            QSKIP(qPrintable(whyNot));
        const QByteArray now = contents(saved);
        QVERIFY2(now == OldText || now == NewText.toUtf8(), answer->constData());
    }

    // With umask 002, the default for private user groups on several
    // systems, the program's folders are still the user's alone, and a save
    // in place works.
    void inPlaceSaveWorksWithAGroupUmask()
    {
        QTemporaryDir base;
        QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0);
        const QString saved =
            layOut(QStringLiteral("teammate's file in a group folder"), base.path());
        QString whyNot;
        const std::optional<QByteArray> answer = runAs(
            Victim,
            [&] {
                ::umask(002);
                useVictimsDataFolder(base.path());
                PosixFileSystem files;
                const Status status = files.replaceText(saved, NewText);
                return QByteArray::number(status.number()) + ' ' + status.description().toUtf8();
            },
            &whyNot);
        if (!answer)
            QSKIP(qPrintable(whyNot));
        QCOMPARE(*answer, QByteArray("0 "));
        QCOMPARE(contents(saved), NewText.toUtf8());
        for (const char *folder : {"home/data/scrivlet-configurator",
                                   "home/data/scrivlet-configurator/unfinished-saves"}) {
            struct stat info;
            QCOMPARE(
                ::stat(QFile::encodeName(base.filePath(QLatin1String(folder))).constData(), &info),
                0);
            QCOMPARE(info.st_mode & 07777, mode_t(0700));
        }
    }

    // With no runtime folder and a temporary folder that everyone may write
    // without the sticky bit, another user could rename a new run folder and
    // put her own in its place. The run folder goes where only the victim can
    // change it, and the helper runs nothing from a folder of anyone else's.
    void runFolderCannotBeSwapped_data()
    {
        QTest::addColumn<QString>("runtimeFolder");
        QTest::newRow("no runtime folder") << QString();
        // As after su: the runtime folder named is another user's.
        QTest::newRow("another user's runtime folder") << "runtime";
        // The victim's own, but its parent can be renamed by the team.
        QTest::newRow("own runtime folder inside a group folder") << "group/vrun";
        QTest::newRow("runtime folder through another user's link") << "shared/rt";
    }
    void runFolderCannotBeSwapped()
    {
        QFETCH(QString, runtimeFolder);
        QTemporaryDir base;
        QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0);
        layOut(QString(), base.path());
        const QString open = base.filePath(QStringLiteral("open"));
        QVERIFY(::mkdir(QFile::encodeName(open).constData(), 0700) == 0);
        QVERIFY(::chmod(QFile::encodeName(open).constData(), 0777) == 0);
        const QString ran = base.filePath(QStringLiteral("home/victim-ran"));
        const QString attacked = base.filePath(QStringLiteral("open/attacker-ran"));
        const QString runtime = base.filePath(QStringLiteral("runtime"));
        QVERIFY(::mkdir(QFile::encodeName(runtime).constData(), 0700) == 0);
        QVERIFY(::chown(QFile::encodeName(runtime).constData(), Other, Other) == 0);
        const QString own = base.filePath(QStringLiteral("group/vrun"));
        QVERIFY(::mkdir(QFile::encodeName(own).constData(), 0700) == 0);
        QVERIFY(::chown(QFile::encodeName(own).constData(), Victim.uid, Victim.gid) == 0);
        const QString link = base.filePath(QStringLiteral("shared/rt"));
        QVERIFY(::symlink(QFile::encodeName(own).constData(),
                          QFile::encodeName(link).constData()) == 0);
        QVERIFY(::lchown(QFile::encodeName(link).constData(), Other, Other) == 0);

        QString whyNot;
        const std::optional<QByteArray> prepared = runAs(
            Victim,
            [&] {
                if (!runtimeFolder.isEmpty())
                    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base.filePath(runtimeFolder)));
                else
                    qunsetenv("XDG_RUNTIME_DIR");
                qputenv("TMPDIR", QFile::encodeName(open));
                useVictimsDataFolder(base.path());
                const Result<QString> run = PosixProcessLauncher::prepareRun(
                    Helper, {QStringLiteral("/bin/touch"), ran}, QStringLiteral("/"));
                return run.isOk() ? QFile::encodeName(run.value) : QByteArray();
            },
            &whyNot);
        if (!prepared)
            QSKIP(qPrintable(whyNot));
        const QString folder = QFile::decodeName(*prepared);
        QVERIFY(!folder.isEmpty());
        QVERIFY2(folder.startsWith(base.filePath(QStringLiteral("home/data/"))),
                 qPrintable(folder));

        // The attacker can neither move the run folder aside nor plant one of hers.
        const std::optional<QByteArray> swapped = runAs(Attacker, [&] {
            const bool moved = ::rename(QFile::encodeName(folder).constData(),
                                        QFile::encodeName(open + "/moved").constData()) == 0;
            return QByteArray::number(moved);
        });
        QCOMPARE(swapped, std::optional<QByteArray>("0"));
        const std::optional<QByteArray> forged = runAs(Attacker, [&] {
            const QString own = open + QStringLiteral("/scrivlet-run-forged");
            ::mkdir(QFile::encodeName(own).constData(), 0755);
            QFile file(own + QStringLiteral("/arguments"));
            file.open(QIODevice::WriteOnly);
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
            file.write("/\0/bin/touch\0" + QFile::encodeName(attacked) + '\0');
            file.close();
            return QFile::encodeName(file.fileName());
        });
        QVERIFY(forged);

        // The victim's own run runs; the attacker's runs nothing.
        const std::optional<QByteArray> statuses = runAs(Victim, [&] {
            return QByteArray::number(runHelper(folder + QStringLiteral("/arguments"))) + ' ' +
                   QByteArray::number(runHelper(QFile::decodeName(*forged)));
        });
        QCOMPARE(statuses, std::optional<QByteArray>("0 127"));
        QVERIFY(QFile::exists(ran));
        QVERIFY(!QFile::exists(attacked));
        QVERIFY(!QFile::exists(folder));
    }

    // A GUI.log planted in a shared application folder as a link to the
    // victim's file is refused like any log that cannot be created; the file
    // the link names is neither emptied nor appended to.
    void guiLogIsNeverOpenedThroughALink()
    {
        QTemporaryDir base;
        QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0);
        layOut(QString(), base.path());
        const QString log = base.filePath(QStringLiteral("shared/GUI.log"));
        QVERIFY(::symlink(QFile::encodeName(base.filePath(QStringLiteral("home/notes.txt"))),
                          QFile::encodeName(log)) == 0);
        QVERIFY(::lchown(QFile::encodeName(log).constData(), Other, Other) == 0);

        QString whyNot;
        const std::optional<QByteArray> answer = runAs(
            Victim,
            [&log] {
                PosixFileSystem files;
                auto created = files.createText(log);
                const Status wrote = created->write(QStringLiteral("report\r\n"));
                auto appended = files.appendText(log);
                const Status added = appended->write(QStringLiteral("report\r\n"));
                return QByteArray::number(created->openStatus().number()) + ' ' +
                       QByteArray::number(wrote.number()) + ' ' +
                       QByteArray::number(appended->openStatus().number()) + ' ' +
                       QByteArray::number(added.number());
            },
            &whyNot);
        if (!answer)
            QSKIP(qPrintable(whyNot));
        // The kernel names the refusal of a link variously; each is a failed open.
        const QList<QByteArray> steps = answer->split(' ');
        QVERIFY2(steps.value(0).toInt() != 0 && steps.value(2).toInt() != 0, answer->constData());
        QCOMPARE(steps.value(1), QByteArray("9"));
        QCOMPARE(steps.value(3), QByteArray("9"));
        QCOMPARE(contents(base.filePath(QStringLiteral("home/notes.txt"))), NotesText);
        QVERIFY(QFileInfo(log).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestSharedFolders)
#include "tst_shared_folders.moc"
