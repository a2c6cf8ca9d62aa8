// The files a run would document, found on real folder trees and compared
// with what find and grep -P select on the same trees.

#include "common/Forms.h"
#include "run/FileSelection.h"
#include "run/FileSelectionTally.h"
#include "run/FileSelectionWalk.h"
#include "run/PatternCheck.h"
#include "run/frmFilesToDocument.h"
#include "settings/ProjectSettings.h"
#include "support/FakePlatform.h"
#include "support/Screenshots.h"
#include "support/posix/OrdinaryUser.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"
#include "ui/main/PlainRowList.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// An ordinary user of no account, for the folders that root could read.
const OrdinaryUser Reader{60011, 60011, {60011}};

// Totals of one walk, summed over every batch it delivers, in the shape the tests compare with
// Standard: files seen, those Must Contain matched, those of them Must Not Contain matched, the
// sorted kept paths and the paths of folders reported unreadable.
struct Outcome
{
    qint64 files = 0;
    // With excluded counted among contained, kept holds contained minus excluded paths, which is
    // how selectsAsFindAndGrep checks excluded against what find and grep select.
    qint64 contained = 0;
    qint64 excluded = 0;
    QStringList kept;
    QStringList unreadable;
};

// Runs the selection the way a run would: the list passes through scrivletInputFolders first, the
// cancel flag never turns true, and each batch is added into one Outcome, which is read as soon as
// walkFileSelection returns.
Outcome walk(const QStringList &folders, const QString &mustHave, const QString &mustNotHave)
{
    Outcome outcome;
    const std::atomic_bool cancelled(false);
    walkFileSelection(scrivletInputFolders(folders), PathPatterns(mustHave, mustNotHave), cancelled,
                      [&](FileSelectionBatch &&batch) {
                          outcome.files += batch.files;
                          outcome.contained += batch.contained;
                          outcome.excluded += batch.excluded;
                          outcome.kept += batch.keptPaths();
                          for (const UnreadableFolder &folder : batch.unreadable)
                              outcome.unreadable << folder.path;
                      });
    // Batches can come in any folder order, so the kept paths are sorted with the same
    // QStringList::sort that shellLines uses, letting the two lists compare entry by entry.
    outcome.kept.sort();
    return outcome;
}

// Quotes text for sh: the whole goes in single quotes, inside which the shell expands nothing, and
// each quote inside becomes '\'' (end quote, escaped quote, new quote). Example: it's becomes
// 'it'\''s'. Blanks, dollars, backslashes and bars in paths and patterns thus reach find and grep
// unchanged.
QString quoted(const QString &text)
{
    QString inner = text;
    inner.replace(u'\'', QLatin1String("'\\''"));
    return u'\'' + inner + u'\'';
}

// The lines a shell pipeline prints, sorted; names hold no line breaks here.
QStringList shellLines(const QString &pipeline)
{
    QProcess shell;
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), pipeline});
    // -1 means no time limit; the output is read only once the shell has ended, so it is complete.
    shell.waitForFinished(-1);
    // SkipEmptyParts drops the empty piece after the last newline, and an empty output gives an
    // empty list rather than one empty line.
    QStringList lines =
        QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

// What find and grep select: the files (a link to a file counts as the file,
// a link to a folder is not entered), those the first pattern matches without
// regard to case, and of those the ones the second does not.
struct Standard
{
    QStringList files;
    QStringList contained;
    QStringList kept;
};

// Builds each list from one find over root, so grep sees every path whole, root included: patterns
// such as ^/ or site root/a/ match against that. -xtype f tests the type a link leads to, and
// 2>/dev/null keeps find's complaints about folders it cannot read out of the lines. -i ignores
// case and -P takes Perl syntax.
Standard standardSelection(const QString &root, const QString &mustHave, const QString &mustNotHave)
{
    const QString find = QStringLiteral("find %1 -xtype f 2>/dev/null").arg(quoted(root));
    const QString contain = QStringLiteral(" | grep -iP -e %1").arg(quoted(mustHave));
    Standard standard;
    standard.files = shellLines(find);
    standard.contained = shellLines(find + contain);
    // grep -v with an empty pattern would drop every line, since an empty pattern matches any
    // line; an empty Must Not Contain drops nothing, so the second grep is left out and kept
    // equals contained. An empty Must Contain needs no such care: grep -e '' keeps every line.
    standard.kept = mustNotHave.isEmpty()
                        ? standard.contained
                        : shellLines(find + contain +
                                     QStringLiteral(" | grep -viP -e %1").arg(quoted(mustNotHave)));
    return standard;
}

// Creates an empty file, making any folders on its path first; opening for writing creates it, and
// it closes when QFile leaves scope.
void write(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

// A site with kept and dropped files at several depths, names with blanks and
// letters beyond ASCII, a hidden file, and links and special files that a
// walk must not take for files of the tree.
void buildSite(const QString &root, const QString &outside)
{
    // Default.ASP beside default.asp, Überblick and straße, blanks in folder and file names, a
    // folder named _vti_cnf and a file four folders down give the data rows things to tell apart.
    for (const char *name :
         {"default.asp", "global.asa", "Default.ASP", "readme.txt", "inc/header.inc",
          "inc/My Page.asp", "inc/Überblick.asp", "inc/straße.JS", "inc/_vti_cnf/x.asp",
          "_ScriptLibrary/lib.js", "a/b/c/d/deep.asp", "a/b/c/d/deep.gif", "a/.hidden.asp",
          "a/b/postinfo.html", "a/b/DataEnvironment.asa", "a/b/DataEnvironmentXasa.cls",
          "news/2024 01/item 1.inc", "news/2024 01/itém.css"})
        write(root + u'/' + QString::fromUtf8(name));
    // These two files lie outside root and are reachable from it only through the links below.
    write(outside + QStringLiteral("/secret.asp"));
    write(outside + QStringLiteral("/deeper/other.asp"));
    // A link to a folder: find without -L does not enter it, so secret.asp and other.asp must not
    // be counted by way of it.
    QVERIFY(QFile::link(outside, root + QStringLiteral("/linked folder")));
    // A link to a file: -xtype f counts it as a file, so it belongs in the selection under its own
    // path, inc/linked.asp.
    QVERIFY(QFile::link(outside + QStringLiteral("/secret.asp"),
                        root + QStringLiteral("/inc/linked.asp")));
    // nowhere.asp is never created, so this link leads nowhere and -xtype f does not count it.
    QVERIFY(
        QFile::link(root + QStringLiteral("/nowhere.asp"), root + QStringLiteral("/dangling.asp")));
    // A named pipe whose name ends in .asp like the pages, so only a check of its type keeps it
    // out of the files.
    QCOMPARE(::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe.asp")).constData(), 0644), 0);
    // An empty folder, which adds to no count.
    QDir().mkpath(root + QStringLiteral("/empty"));
}

} // namespace

// Each test function, and each row of a data-driven one, runs between init and cleanup, so every
// test builds its trees in a new temporary folder.
class tst_FileSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void selectsAsFindAndGrep_data();
    void selectsAsFindAndGrep();
    void randomTreesSelectAsFindAndGrep();
    void pathsMatchAsQRegularExpressionMatches();
    void namesSortAsQStringCompares();
    void unreadableFoldersAreNamedAndSkipped();
    void inputFoldersAsTheCommandLineGivesThem_data();
    void inputFoldersAsTheCommandLineGivesThem();
    void missingInputFolderIsReported();
    void patternErrorsNameTheirPlace_data();
    void patternErrorsNameTheirPlace();
    void walkOffThreadDeliversAsFoundAndCancels();

    void windowListsWhatARunWouldDocument();
    void windowFollowsTheSettings();
    void patternErrorIsFlaggedWhereTyped();

private:
    // Held by pointer so cleanup can remove the folder and all in it at once with reset;
    // QTemporaryDir removes its folder when destroyed.
    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_root;
    QString m_outside;
};

void tst_FileSelection::init()
{
    m_temp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_temp->isValid());
    // Open to every user, for the case that walks as an ordinary one.
    QFile::setPermissions(m_temp->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup);
    // The blank in site root makes every path of the tree need quoting in the shell pipelines.
    m_root = m_temp->path() + QStringLiteral("/site root");
    m_outside = m_temp->path() + QStringLiteral("/outside");
    QDir().mkpath(m_root);
}

void tst_FileSelection::cleanup()
{
    m_temp.reset();
}

void tst_FileSelection::selectsAsFindAndGrep_data()
{
    QTest::addColumn<QString>("mustHave");
    QTest::addColumn<QString>("mustNotHave");

    // Each row gives Must Contain then Must Not Contain; the two empty rows check that an empty
    // Must Contain keeps every file and an empty Must Not Contain drops none.
    QTest::newRow("defaults") << ProjectDefaults::MustHave << ProjectDefaults::MustNotHave;
    QTest::newRow("empty Must Contain keeps all") << QString() << ProjectDefaults::MustNotHave;
    QTest::newRow("empty Must Not Contain drops none") << ProjectDefaults::MustHave << QString();
    // STRASSE is longer than straße, so only a fold of one letter into two would match it, while
    // STRAẞE differs from it by case alone; either way the test asks what grep decides. ITÉM drops
    // itém.css only by ignoring case.
    QTest::newRow("case of letters beyond ASCII")
        << QStringLiteral("ÜBERBLICK|STRASSE|STRAẞE") << QStringLiteral("ITÉM");
    // Patterns see folder names too: /news/ and site root/a/ select by folder, and /d/ drops both
    // files under a/b/c/d.
    QTest::newRow("the folder part of the path")
        << QStringLiteral("/news/|site root/a/") << QStringLiteral("/d/");
    // Lookbehind and \z are Perl syntax: header.inc fails the lookbehind, and \d{4}\s\d finds 2024
    // 0 in news/2024 01, so item 1.inc is dropped though it passes Must Contain.
    QTest::newRow("Perl-only syntax")
        << QStringLiteral(R"((?<!header)\.(?:inc|asp)\z)") << QStringLiteral(R"(\d{4}\s\d)");
    // An unescaped dot matches any character: .asa keeps DataEnvironmentXasa.cls by its Xasa,
    // while .asa$ drops only paths ending in asa, so that file stays kept and global.asa and
    // DataEnvironment.asa go.
    QTest::newRow("unescaped dot") << QStringLiteral(".asa") << QStringLiteral(".asa$");
}

void tst_FileSelection::selectsAsFindAndGrep()
{
    QFETCH(QString, mustHave);
    QFETCH(QString, mustNotHave);
    buildSite(m_root, m_outside);

    const Outcome ours = walk({m_root}, mustHave, mustNotHave);
    const Standard standard = standardSelection(m_root, mustHave, mustNotHave);
    QCOMPARE(ours.files, standard.files.size());
    QCOMPARE(ours.contained, standard.contained.size());
    QCOMPARE(ours.excluded, standard.contained.size() - standard.kept.size());
    QCOMPARE(ours.kept, standard.kept);
    // Every folder of this tree is readable by the user running the test, so no folder may be
    // reported unreadable.
    QVERIFY(ours.unreadable.isEmpty());
    // Nothing behind the linked folder, but the linked file as the Scrivlet reads it.
    QVERIFY(!ours.kept.join(u'\n').contains(QStringLiteral("other.asp")));
}

// Eight trees of random names drawn from characters that need quoting or escaping, each checked
// against find and grep with two patterns drawn from a list.
void tst_FileSelection::randomTreesSelectAsFindAndGrep()
{
    // Names of the characters that trouble paths and patterns alike.
    const QStringList parts = {
        QStringLiteral("a"),  QStringLiteral("B"),  QStringLiteral(" "),    QStringLiteral("."),
        QStringLiteral("é"),  QStringLiteral("Ж"),  QStringLiteral("$"),    QStringLiteral("("),
        QStringLiteral("["),  QStringLiteral("*"),  QStringLiteral("\\"),   QStringLiteral("|"),
        QStringLiteral("'"),  QStringLiteral("\""), QStringLiteral("asp"),  QStringLiteral("-"),
        QStringLiteral("\t"), QStringLiteral("😀"),  QStringLiteral("_vti"), QStringLiteral("inc")};
    const QStringList patterns = {ProjectDefaults::MustHave, ProjectDefaults::MustNotHave,
                                  QStringLiteral("a.*b"),    QStringLiteral(R"(\.asp$|\\)"),
                                  QStringLiteral("^/"),      QStringLiteral(R"([^/]*\|)"),
                                  QStringLiteral(R"(\s)"),   QStringLiteral("é|ж"),
                                  QStringLiteral(R"(\$$)"),  QString()};
    // A fixed seed gives the same tree and patterns on every run, and the seed is in every failure
    // message, so a failing tree can be built again.
    for (quint32 seed = 1; seed <= 8; ++seed) {
        QRandomGenerator random(seed);
        const QString root = m_temp->path() + QStringLiteral("/random%1").arg(seed);
        QStringList folders = {root};
        QDir().mkpath(root);
        // 300 tries per tree; about one in five makes a folder, which later names may land in, so
        // the tree grows deeper as it goes.
        for (int i = 0; i < 300; ++i) {
            QString name;
            // bounded(1, 6) gives 1 to 5 pieces, so names are never empty; no piece holds a slash
            // or line break, keeping each name a single path part and each path a single line for
            // shellLines.
            for (int length = random.bounded(1, 6); length > 0; --length)
                name += parts.at(random.bounded(parts.size()));
            // A name made only of . or .. names a folder that exists already.
            if (name == QLatin1String(".") || name == QLatin1String(".."))
                continue;
            const QString path = folders.at(random.bounded(folders.size())) + u'/' + name;
            // Skipping a name already taken keeps a file from being made a folder, or the reverse.
            if (QFileInfo::exists(path))
                continue;
            if (random.bounded(5) == 0) {
                QDir().mkpath(path);
                folders << path;
            } else {
                write(path);
            }
        }
        // Drawn independently, so both patterns can be the same, and either can be empty.
        const QString mustHave = patterns.at(random.bounded(patterns.size()));
        const QString mustNotHave = patterns.at(random.bounded(patterns.size()));
        const Outcome ours = walk({root}, mustHave, mustNotHave);
        const Standard standard = standardSelection(root, mustHave, mustNotHave);
        const QByteArray context = QStringLiteral("seed %1, patterns %2 and %3")
                                       .arg(seed)
                                       .arg(mustHave, mustNotHave)
                                       .toUtf8();
        QVERIFY2(ours.files == standard.files.size(), context);
        QVERIFY2(ours.contained == standard.contained.size(), context);
        QVERIFY2(ours.kept == standard.kept, context);
    }
}

// Checks PathPatterns against plain QRegularExpression results on random patterns and paths.
void tst_FileSelection::pathsMatchAsQRegularExpressionMatches()
{
    // Letters whose case folds beyond ASCII or into it, and a pair of
    // surrogates, in patterns and in paths.
    const QStringList letters = {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("s"),
                                 QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("/"),
                                 QStringLiteral("."), QStringLiteral("é"), QStringLiteral("É"),
                                 QStringLiteral("ß"), QStringLiteral("ẞ"), QStringLiteral("ſ"),
                                 QStringLiteral("K"), QStringLiteral("Ж"), QStringLiteral("😀"),
                                 QStringLiteral("𐐀"), QStringLiteral("𐐨"), QStringLiteral(" ")};
    const QStringList syntax = {
        QStringLiteral(""),      QStringLiteral("^"),      QStringLiteral("$"),
        QStringLiteral("."),     QStringLiteral("|"),      QStringLiteral("*"),
        QStringLiteral("+?"),    QStringLiteral("\\b"),    QStringLiteral("\\w"),
        QStringLiteral("[a-z]"), QStringLiteral("(?<!a)"), QStringLiteral("\\.")};
    QRandomGenerator random(31);
    // bounded(most) gives 0 to most-1 pieces, so empty patterns and paths occur; a pattern piece
    // is syntax one time in three, which often makes it invalid, as with a leading *.
    const auto text = [&](int most, bool pattern) {
        QString out;
        for (int length = random.bounded(most); length > 0; --length)
            out += pattern && random.bounded(3) == 0 ? syntax.at(random.bounded(syntax.size()))
                                                     : letters.at(random.bounded(letters.size()));
        return out;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString mustHave = text(4, true);
        const QString mustNotHave = text(4, true);
        const PathPatterns patterns(mustHave, mustNotHave);
        const QRegularExpression contain = PathPatterns::compile(mustHave);
        const QRegularExpression exclude = PathPatterns::compile(mustNotHave);
        // When PathPatterns rejects the pair, at least one of the two compiled patterns must be
        // invalid; such rounds check nothing more.
        if (!patterns.isValid()) {
            QVERIFY(!contain.isValid() || !exclude.isValid());
            continue;
        }
        const QString path = text(12, false);
        const QRegularExpressionMatch excluded = exclude.match(path);
        // The expected verdict in order: no Must Contain match means NotContained; otherwise a
        // match of a non-empty Must Not Contain means Excluded; else Kept. An empty Must Not
        // Contain never excludes, though compiled it would match any path.
        PathPatterns::Verdict expected = PathPatterns::Verdict::Kept;
        if (!contain.match(path).hasMatch())
            expected = PathPatterns::Verdict::NotContained;
        else if (!mustNotHave.isEmpty() && excluded.hasMatch())
            expected = PathPatterns::Verdict::Excluded;
        const QByteArray context =
            QStringLiteral("%1 and %2 on %3").arg(mustHave, mustNotHave, path).toUtf8();
        QVERIFY2(patterns.verdict(path) == expected, context);
        // excludingMatch must give the text of the first Must Not Contain match, and nothing when
        // that pattern is empty.
        QVERIFY2(patterns.excludingMatch(path) ==
                     (mustNotHave.isEmpty() ? QString() : excluded.captured(0)),
                 context);
    }
}

// Checks folderOrderLess against an order built from QString: names compared without case, ties
// broken by the plain case-sensitive comparison.
void tst_FileSelection::namesSortAsQStringCompares()
{
    // Marks between the capitals and the small letters, letters that fold
    // into ASCII or beyond it, and a pair of surrogates.
    const QStringList letters = {
        QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("Z"),
        QStringLiteral("k"), QStringLiteral("K"), QStringLiteral("_"), QStringLiteral("["),
        QStringLiteral("`"), QStringLiteral("~"), QStringLiteral("1"), QStringLiteral("."),
        QStringLiteral("é"), QStringLiteral("É"), QStringLiteral("ß"), QStringLiteral("K"),
        QStringLiteral("ſ"), QStringLiteral("s"), QStringLiteral("𐐀"), QStringLiteral("𐐨")};
    QRandomGenerator random(17);
    const auto name = [&] {
        QString out;
        for (int length = random.bounded(5); length > 0; --length)
            out += letters.at(random.bounded(letters.size()));
        return out;
    };
    for (int round = 0; round < 20000; ++round) {
        const QString a = name();
        // Every fourth round pairs a name with its own capitals, forcing ties when case is
        // ignored.
        const QString b = round % 4 == 0 ? a.toUpper() : name();
        const int order = a.compare(b, Qt::CaseInsensitive);
        // Example: a is "a", b is "A": the comparison without case gives 0, so expected is "a" <
        // "A", false, as 'a' comes after 'A'. The tie-break makes the order strict, so no two
        // different names sort as equal.
        const bool expected = order != 0 ? order < 0 : a < b;
        QVERIFY2(folderOrderLess(a, b) == expected,
                 QStringLiteral("%1 before %2").arg(a, b).toUtf8());
    }
}

void tst_FileSelection::unreadableFoldersAreNamedAndSkipped()
{
    buildSite(m_root, m_outside);
    // closed at 0700 lets no other user list or enter it; list only at 0744 lets others read its
    // names but not enter it.
    const QString closed = m_root + QStringLiteral("/inc/closed");
    const QString unsearchable = m_root + QStringLiteral("/a/list only");
    write(closed + QStringLiteral("/hidden away.asp"));
    write(unsearchable + QStringLiteral("/cannot open.asp"));
    // Modes are set after writing, as the folders were made with ordinary modes for the files to
    // go in.
    QCOMPARE(::chmod(QFile::encodeName(closed).constData(), 0700), 0);
    QCOMPARE(::chmod(QFile::encodeName(unsearchable).constData(), 0744), 0);

    QString whyNot;
    // runAs runs the lambda as Reader and hands back only the bytes it returns, so the findings
    // travel as five lines of text; if it cannot run it, whyNot says why and the test is skipped.
    const std::optional<QByteArray> answer = runAs(
        Reader,
        [&] {
            const Outcome ours = walk({m_root}, ProjectDefaults::MustHave, QString());
            const Standard standard =
                standardSelection(m_root, ProjectDefaults::MustHave, QString());
            QStringList lines;
            lines << QString::number(ours.files) << QString::number(standard.files.size())
                  << ours.kept.join(u'|') << standard.kept.join(u'|') << ours.unreadable.join(u'|');
            return lines.join(u'\n').toUtf8();
        },
        &whyNot);
    if (!answer)
        QSKIP(qPrintable(whyNot));
    const QStringList lines = QString::fromUtf8(*answer).split(u'\n');
    // split keeps empty pieces, so an empty list still takes its line and the count stays five.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), lines.at(1));
    QCOMPARE(lines.at(2), lines.at(3));
    // The file in list only is named in its folder but cannot be reached, so neither walk counts
    // it.
    QVERIFY(!lines.at(2).contains(QStringLiteral("cannot open.asp")));
    QStringList unreadable = lines.at(4).split(u'|');
    unreadable.sort();
    // Sorted, since the walk order may vary: …/a/list only comes before …/inc/closed.
    QCOMPARE(unreadable, QStringList({unsearchable, closed}));
}

// listed holds entries as the input list has them; given is each folder as written after splitting
// and trimming; local is the path read on this machine.
void tst_FileSelection::inputFoldersAsTheCommandLineGivesThem_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("local");

    QTest::newRow("trailing separators go")
        << QStringList{QStringLiteral("C:\\Web\\"), QStringLiteral("/srv/site/")}
        << QStringList{QStringLiteral("C:\\Web"), QStringLiteral("/srv/site")}
        << QStringList{QStringLiteral("/Web"), QStringLiteral("/srv/site")};
    // Bars split one entry into several, and the empty piece between || gives no folder.
    QTest::newRow("bars part folders")
        << QStringList{QStringLiteral("/a|/b||/c/")}
        << QStringList{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")}
        << QStringList{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")};
    // An entry of only a separator, and an empty one, give no folder at all.
    QTest::newRow("a lone separator is left out")
        << QStringList{QStringLiteral("\\"), QString()} << QStringList() << QStringList();
}

void tst_FileSelection::inputFoldersAsTheCommandLineGivesThem()
{
    QFETCH(QStringList, listed);
    QFETCH(QStringList, given);
    QFETCH(QStringList, local);
    QStringList gotGiven;
    QStringList gotLocal;
    for (const SelectedFolder &folder : scrivletInputFolders(listed)) {
        gotGiven << folder.given;
        gotLocal << folder.path;
    }
    QCOMPARE(gotGiven, given);
    QCOMPARE(gotLocal, local);
}

// Three inputs: one that does not exist, root, and a plain file; the file is reported missing like
// the absent folder, so only a folder counts as an input folder.
void tst_FileSelection::missingInputFolderIsReported()
{
    write(m_root + QStringLiteral("/page.asp"));
    write(m_temp->path() + QStringLiteral("/a file"));
    FileSelectionTally tally;
    const QList<SelectedFolder> folders =
        scrivletInputFolders({m_temp->path() + QStringLiteral("/gone"), m_root,
                              m_temp->path() + QStringLiteral("/a file")});
    // reset takes the folder list before the walk so each batch can be added to its folder; finish
    // ends the tally before its totals are read.
    tally.reset(folders);
    const std::atomic_bool cancelled(false);
    walkFileSelection(folders, PathPatterns(ProjectDefaults::MustHave, QString()), cancelled,
                      [&](FileSelectionBatch &&batch) { tally.add(batch); });
    tally.finish();
    QVERIFY(tally.folders().at(0).missing);
    QVERIFY(!tally.folders().at(1).missing);
    QVERIFY(tally.folders().at(2).missing);
    // Only page.asp lies in root; a file sits beside root and is not walked.
    QCOMPARE(tally.kept(), 1);
    // The total counts all three inputs and then the two that cannot be found.
    QCOMPARE(tally.totalLine(),
             QStringLiteral("Done: 1 of 1 file kept (1 contain Must Contain, 0 of them Must Not "
                            "Contain) in 3 input folders; 2 input folders cannot be found."));
}

void tst_FileSelection::patternErrorsNameTheirPlace_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("error");

    // A good pattern and an empty one both give no error text.
    QTest::newRow("good pattern") << ProjectDefaults::MustHave << QString();
    QTest::newRow("empty pattern") << QString() << QString();
    QTest::newRow("open group") << QStringLiteral(R"(\.asp$|(\.inc)")
                                << QStringLiteral(
                                       "missing closing parenthesis at the end of the pattern");
    // Counting from one, * is the eighth character of the pattern, the place the text names.
    QTest::newRow("stray quantifier")
        << QStringLiteral(R"(\.asp$|*\.inc$)")
        << QStringLiteral("quantifier does not follow a repeatable item at character 8");
    QTest::newRow("open class") << QStringLiteral("[a-")
                                << QStringLiteral(
                                       "missing terminating ] for character class at the end of "
                                       "the pattern");
}

// patternErrorText gives the text for the pattern alone; patternCheckMessage adds which box holds
// the bad pattern, here Must Not Contain, and quotes it.
void tst_FileSelection::patternErrorsNameTheirPlace()
{
    QFETCH(QString, pattern);
    QFETCH(QString, error);
    QCOMPARE(patternErrorText(pattern), error);
    const QString message = patternCheckMessage(ProjectDefaults::MustHave, pattern);
    if (error.isEmpty()) {
        QVERIFY(message.isEmpty());
    } else {
        QVERIFY(message.startsWith(QStringLiteral("The Must Not Contain pattern ") + pattern +
                                   QStringLiteral(" is not a regular expression: ") + error));
        // The walk does not start: the Scrivlet stops before reading a file.
        FileSelectionWalk selection;
        QSignalSpy found(&selection, &FileSelectionWalk::found);
        QSignalSpy finished(&selection, &FileSelectionWalk::finished);
        selection.start({{m_root}, ProjectDefaults::MustHave, pattern});
        // finished must come though no file is read, and found must never fire.
        QVERIFY(finished.wait());
        QCOMPARE(found.size(), 0);
    }
}

// 3000 files in 30 folders give the first walk plenty still to do when the second start replaces
// it.
void tst_FileSelection::walkOffThreadDeliversAsFoundAndCancels()
{
    const QString first = m_temp->path() + QStringLiteral("/first");
    for (int i = 0; i < 3000; ++i)
        write(QStringLiteral("%1/f%2/p%3.asp").arg(first).arg(i % 30).arg(i));
    buildSite(m_root, m_outside);

    FileSelectionWalk selection;
    QList<FileSelectionBatch> batches;
    connect(&selection, &FileSelectionWalk::found, this,
            [&](const FileSelectionBatch &batch) { batches << batch; });
    QSignalSpy finished(&selection, &FileSelectionWalk::finished);
    selection.start({{first}, ProjectDefaults::MustHave, QString()});
    // Replaced at once: nothing of the first walk may arrive.
    selection.start({{m_root}, ProjectDefaults::MustHave, ProjectDefaults::MustNotHave});
    QVERIFY(finished.wait());
    // Exactly one finished: the replaced walk must not report an end of its own.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!selection.isRunning());

    FileSelectionTally tally;
    // folders() gives the folders of the walk that ran, here root alone, so the tally is rebuilt
    // from the collected batches.
    tally.reset(selection.folders());
    QStringList kept;
    for (const FileSelectionBatch &batch : std::as_const(batches)) {
        tally.add(batch);
        kept += batch.keptPaths();
    }
    kept.sort();
    const Outcome direct = walk({m_root}, ProjectDefaults::MustHave, ProjectDefaults::MustNotHave);
    // Batches collected through the signal must add up to a direct walk of root: the same kept
    // paths and file count, and nothing from first.
    QCOMPARE(kept, direct.kept);
    QCOMPARE(tally.files(), direct.files);
    QVERIFY(tally.folders().at(0).done);
}

namespace {

// Reads column 0 of each row as the list shows it, in its order.
QStringList listedRows(const frmFilesToDocument &window)
{
    QStringList rows;
    const QAbstractItemModel *model = window.ListFiles->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

// Finds the open window by its form name; null if none is open.
frmFilesToDocument *openedWindow()
{
    return qobject_cast<frmFilesToDocument *>(findForm(QStringLiteral("frmFilesToDocument")));
}

} // namespace

void tst_FileSelection::windowListsWhatARunWouldDocument()
{
    FakePlatform::install().programFolder = m_temp->path();
    buildSite(m_root, m_outside);
    Form1 main;
    // Added with a trailing slash; the folder counts show it without, as scrivletInputFolders
    // trims it.
    main.ListInputFolders->addItem(m_root + u'/');
    main.show();

    // From the Miscellaneous tab, beside the patterns' panel, and from the View menu.
    QVERIFY(main.btnFilesToDocument->isHidden());
    main.Miscellaneous->trigger();
    QVERIFY(main.btnFilesToDocument->isVisible());
    saveScreenshot(&main, QStringLiteral("Form1FilesToDocument"));
    QCOMPARE(main.FilesToDocument->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    main.btnFilesToDocument->click();
    frmFilesToDocument *window = openedWindow();
    QVERIFY(window);
    QSignalSpy finished(window, &frmFilesToDocument::walkFinished);
    QVERIFY(finished.wait());

    const Outcome direct = walk({m_root}, ProjectDefaults::MustHave, ProjectDefaults::MustNotHave);
    QStringList rows = listedRows(*window);
    rows.sort();
    QCOMPARE(rows, direct.kept);
    // The folder row holds, in columns 1 to 4, the files, those Must Contain matched, those of
    // them excluded, and those kept.
    QTreeWidgetItem *folder = window->ListFolderCounts->topLevelItem(0);
    QCOMPARE(folder->text(0), m_root);
    QCOMPARE(folder->text(1).toLongLong(), direct.files);
    QCOMPARE(folder->text(2).toLongLong(), direct.contained);
    QCOMPARE(folder->text(3).toLongLong(), direct.excluded);
    QCOMPARE(folder->text(4).toLongLong(), direct.kept.size());
    QVERIFY(window->txtTotal->text().startsWith(
        QStringLiteral("Done: %1 of %2 files kept").arg(direct.kept.size()).arg(direct.files)));
    QCOMPARE(window->txtTotal->accessibleName(), QStringLiteral("Total"));
    QCOMPARE(window->ListFiles->accessibleName(), QStringLiteral("Files a Run Would Document"));

    // On request, the dropped files with the pattern that dropped each.
    window->chkShowDropped->click();
    // With dropped files shown, every file of the tree is listed, each dropped one followed by
    // three blanks and the reason in brackets; for Must Not Contain the reason quotes the text it
    // matched.
    const QStringList all = listedRows(*window);
    QCOMPARE(all.size(), direct.files);
    QVERIFY(all.contains(m_root + QStringLiteral("/readme.txt   (dropped: Must Contain does not "
                                                 "match)")));
    QVERIFY(all.contains(m_root + QStringLiteral("/inc/_vti_cnf/x.asp   (dropped: Must Not "
                                                 "Contain matches _vti)")));
    saveScreenshot(window, QStringLiteral("frmFilesToDocument"));

    // Opening again shows the open window.
    main.FilesToDocument->trigger();
    // The same window comes back rather than a second one.
    QCOMPARE(openedWindow(), window);
    window->close();
}

void tst_FileSelection::windowFollowsTheSettings()
{
    FakePlatform::install().programFolder = m_temp->path();
    buildSite(m_root, m_outside);
    Form1 main;
    main.show();
    main.FilesToDocument->trigger();
    frmFilesToDocument *window = openedWindow();
    QVERIFY(window);
    // With no input folders the window has nothing to walk and shows this message.
    QTRY_VERIFY(!window->isWalking());
    QCOMPARE(window->txtTotal->text(),
             QStringLiteral("No input folders: a run documents no files."));

    // Adding a folder to the main list starts a walk with no other step.
    main.ListInputFolders->addItem(m_root);
    QTRY_VERIFY(window->txtTotal->text().startsWith(QStringLiteral("Done: ")));
    const qint64 defaults = listedRows(*window).size();

    // Typed: every key would walk again; the walk waits for the typing to pause.
    main.txtMustHave->setFocus();
    main.txtMustHave->selectAll();
    // keyClicks types over the selected text, leaving deep as the whole pattern.
    QTest::keyClicks(main.txtMustHave, QStringLiteral("deep"));
    // Only the two deep files contain deep; they are listed in this order.
    QTRY_COMPARE(listedRows(*window), QStringList({m_root + QStringLiteral("/a/b/c/d/deep.asp"),
                                                   m_root + QStringLiteral("/a/b/c/d/deep.gif")}));

    // (deep opens a group it never closes: the total shows the error and the list is emptied.
    main.txtMustHave->setText(QStringLiteral("(deep"));
    QTRY_VERIFY(window->txtTotal->text().startsWith(
        QStringLiteral("The Must Contain pattern (deep is not a regular expression: missing "
                       "closing parenthesis at the end of the pattern.")));
    QVERIFY(listedRows(*window).isEmpty());

    // New puts the default patterns back and keeps the folders.
    main.New->trigger();
    QTRY_VERIFY(!window->isWalking());
    QCOMPARE(listedRows(*window).size(), defaults);

    // Clearing the input folders empties the folder counts too.
    main.ListInputFolders->clear();
    QTRY_COMPARE(window->ListFolderCounts->topLevelItemCount(), 0);
    window->close();
}

void tst_FileSelection::patternErrorIsFlaggedWhereTyped()
{
    FakePlatform::install().programFolder = m_temp->path();
    Form1 main;
    // The box's own description, kept to compare with once the error is shown and gone.
    const QString help = main.txtMustNotHave->accessibleDescription();
    QVERIFY(help.startsWith(QStringLiteral("Filename or path")));
    QVERIFY(main.txtMustNotHave->toolTip().isEmpty());

    // In _vti|*postinfo, counting from one, * is the sixth character, just after the bar.
    main.txtMustNotHave->setText(QStringLiteral("_vti|*postinfo"));
    const QString error = QStringLiteral(
        "Not a regular expression: quantifier does not follow a repeatable item at character 6.");
    // The error goes before the description, separated by a blank.
    QCOMPARE(main.txtMustNotHave->accessibleDescription(), error + u' ' + help);
    QCOMPARE(main.txtMustNotHave->toolTip(), error);
    // A sign, not a colour: an action at the box's end that says the same.
    const QList<QAction *> signs = main.txtMustNotHave->actions();
    QCOMPARE(signs.size(), 1);
    QCOMPARE(signs.first()->text(), error);
    QVERIFY(!signs.first()->icon().isNull());
    main.show();
    main.Miscellaneous->trigger();
    saveScreenshot(&main, QStringLiteral("Form1PatternError"));
    // Renaming the project describes the controls again; the error stays.
    main.txtProjectName->setText(QStringLiteral("Shop"));
    QCOMPARE(main.txtMustNotHave->accessibleDescription(), error + u' ' + help);

    // A valid pattern takes away the error, the tooltip and the sign.
    main.txtMustNotHave->setText(QStringLiteral("_vti|postinfo"));
    QCOMPARE(main.txtMustNotHave->accessibleDescription(), help);
    QVERIFY(main.txtMustNotHave->actions().isEmpty());
    QVERIFY(main.txtMustNotHave->toolTip().isEmpty());
}

// QTEST_MAIN builds the application and runs every private slot as a test; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(tst_FileSelection)
#include "tst_file_selection.moc"
