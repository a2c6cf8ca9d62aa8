/*
 * Table-driven checks of RegExpReplace and RegExpTest: each data slot fills rows of subject,
 * pattern, flags and expected result, and the paired test slot fetches one row and compares the
 * call's result with it. The rows pin down the dialect's edges: where ^ and $ match, what the dot
 * matches, how $n, $$ and $& expand in a replacement, how empty matches are handled, and that a
 * pattern that does not compile yields an empty string or false. A last slot runs a
 * backtracking-prone pattern over a 4,194,304-character line to check the call comes back at all.
 */
#include "common/RegExp.h"

#include <QTest>

// The program's one dialect of regular expressions.
class TestRegExp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replace_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<bool>("global");
        QTest::addColumn<QString>("expected");

        // $ matches only at the very end of the subject, so the bar after "b" is removed and "a|b"
        // is left.
        QTest::newRow("trailing bar") << "a|b|"
                                      << ""
                                      << "\\|$" << true << true << "a|b";
        // $ does not also match before a final line feed, so the bar is kept and the subject comes
        // back unchanged.
        QTest::newRow("dollar not before final line feed") << "a|\n"
                                                           << ""
                                                           << "\\|$" << true << true << "a|\n";
        // ^ anchors only at the start of the subject, not after each line feed, so only the first
        // x becomes y even with global set.
        QTest::newRow("caret only at start") << "x\nx"
                                             << "y"
                                             << "^x" << false << true << "y\nx";
        // The dot matches a carriage return, so the group spans all three characters and $1 puts
        // them back unchanged.
        QTest::newRow("dot matches carriage return") << "a\rb"
                                                     << "$1"
                                                     << "(a.b)" << false << true << "a\rb";
        // The trailing .+ needs a character after the closing quote, and the next one is a line
        // feed the dot refuses, so nothing matches and the subject is kept.
        QTest::newRow("dot stops at line feed")
            << "--o=\"x\"\n tail"
            << "$1"
            << ".+-o\\s*=\\s*\"\\s*([^\"]+)\\s*\".+" << true << true << "--o=\"x\"\n tail";
        // With ignoreCase, -i matches --I; the whole subject is matched and replaced by group 1,
        // which keeps the trailing space because the greedy [^"]+ takes it and the \s* after it
        // matches nothing.
        QTest::newRow("option value")
            << "\"C:\\T\\S.exe\" --I = \"  C:\\Web \" --o=\"x\" "
            << "$1"
            << ".+-i\\s*=\\s*\"\\s*([^\"]+)\\s*\".+" << true << true << "C:\\Web ";
        QTest::newRow("case matters without flag") << "ABC"
                                                   << "x"
                                                   << "b" << false << true << "ABC";
        QTest::newRow("first only without global") << "aaa"
                                                   << "b"
                                                   << "a" << false << false << "baa";
        QTest::newRow("all with global") << "aaa"
                                         << "b"
                                         << "a" << false << true << "bbb";
        // x* matches empty at each of the four positions around a, b and c, giving four dashes
        // between the letters.
        QTest::newRow("empty matches") << "abc"
                                       << "-"
                                       << "x*" << false << true << "-a-b-c-";
        // $$ gives a literal dollar, $& the whole match "a", and $2, a group the pattern lacks,
        // stays as written; the unmatched "b" is copied after.
        QTest::newRow("dollar literal") << "ab"
                                        << "$$ $& $2"
                                        << "(a)" << false << true << "$ a $2b";
        // An optional group that took no part in the match expands to nothing.
        QTest::newRow("unset group is empty") << "b"
                                              << "[$1]"
                                              << "(a)?b" << false << true << "[]";
        // The unbalanced parenthesis does not compile, and the result is an empty string rather
        // than the subject.
        QTest::newRow("bad pattern gives empty") << "abc"
                                                 << "x"
                                                 << "(" << false << true << "";
        // The greedy .+ before and .* after let the whole line collapse to the single digit caught
        // by group 1.
        QTest::newRow("switch digit") << "x --useincludes = 0 --gsp=1 "
                                      << "$1"
                                      << ".+-useincludes\\s*=\\s*([\\d]).*" << true << true << "0";
    }
    void replace()
    {
        QFETCH(QString, subject);
        QFETCH(QString, replacement);
        QFETCH(QString, pattern);
        QFETCH(bool, ignoreCase);
        QFETCH(bool, global);
        QFETCH(QString, expected);
        QCOMPARE(RegExpReplace(subject, replacement, pattern, ignoreCase, global), expected);
    }

    void test_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<bool>("expected");
        QTest::newRow("anywhere") << "x --DB = y"
                                  << "db\\s*=" << true << true;
        QTest::newRow("case") << "x --DB = y"
                              << "db\\s*=" << false << false;
        // As in replace, $ does not match before a final line feed, so "c$" fails on "abc\n".
        QTest::newRow("end before line feed") << "abc\n"
                                              << "c$" << false << false;
        QTest::newRow("bad pattern") << "abc"
                                     << "[" << false << false;
    }
    void test()
    {
        QFETCH(QString, subject);
        QFETCH(QString, pattern);
        QFETCH(bool, ignoreCase);
        QFETCH(bool, expected);
        QCOMPARE(RegExpTest(subject, pattern, ignoreCase, true), expected);
    }

    void longLineStaysLinear()
    {
        // Without the JIT this pattern takes minutes on a line this long.
        const QString line = QString(4 * 1024 * 1024, QLatin1Char('a'));
        // A line of only 'a' holds no -css, so nothing matches and the line comes back whole; the
        // check is that the call finishes.
        QCOMPARE(RegExpReplace(line, QStringLiteral("$1"),
                               QStringLiteral(".+-css\\s*=\\s*\"\\s*([^\"]+)\\s*\".+"), true, true),
                 line);
    }
};

QTEST_MAIN(TestRegExp)
#include "tst_regexp.moc"
