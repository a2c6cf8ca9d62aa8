/*
 * Compiles patterns with PCRE2 over QString's own UTF-16 units, keeps them in a static table per
 * case option, and runs every match through one shared match context that carries a JIT stack.
 * RegExpReplace walks the matches left to right, copying the text between them and appending the
 * replacement with its "$" escapes expanded. RegExpTest takes only the first match. Match data is
 * made afresh for each call from the compiled pattern, so its group count always fits that
 * pattern.
 */
#include "common/RegExp.h"

// With a width of 16 the unsuffixed pcre2 names resolve to the 16-bit library, whose code units
// and offsets are the same as QString indices.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <QHash>

#include <memory>

namespace {

struct CodeDeleter
{
    void operator()(pcre2_code *code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter
{
    void operator()(pcre2_match_data *data) const { pcre2_match_data_free(data); }
};
using Code = std::shared_ptr<pcre2_code>;
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// Borrows the string's buffer, so the pointer lasts only while that QString lives unchanged.
PCRE2_SPTR16 units(const QString &text)
{
    return reinterpret_cast<PCRE2_SPTR16>(text.utf16());
}

// Compiling is by far the dearest part of a call, and the program uses a few
// fixed patterns many times, so compiled patterns are kept. Each pattern still
// behaves as a freshly built one: nothing of a match is remembered.
const pcre2_code *compiled(const QString &pattern, bool ignoreCase)
{
    // Index 1 holds caseless compilations, so one pattern text compiles once for each case option.
    static QHash<QString, Code> cache[2];
    QHash<QString, Code> &patterns = cache[ignoreCase ? 1 : 0];
    const auto found = patterns.constFind(pattern);
    if (found != patterns.constEnd())
        return found->get();

    // LF is the only newline, so a dot still matches CR; without PCRE2_MULTILINE "^" matches only
    // at the start, and PCRE2_DOLLAR_ENDONLY keeps "$" from matching before a final line feed.
    static pcre2_compile_context *context = [] {
        pcre2_compile_context *c = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(c, PCRE2_NEWLINE_LF);
        return c;
    }();
    uint32_t options = PCRE2_DOLLAR_ENDONLY;
    if (ignoreCase)
        options |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    Code code(pcre2_compile(units(pattern), PCRE2_SIZE(pattern.size()), options, &error, &offset,
                            context),
              CodeDeleter());
    // The error code and offset are dropped, and a failed pattern is not stored, so it is compiled
    // again on every call.
    if (!code)
        return nullptr;
    // Without the JIT the interpreter backtracks quadratically on ".+x" style
    // patterns over long lines; with it they run in linear time.
    pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
    // The whole table is emptied at once, so it holds at most 257 patterns per case option: 256,
    // then one more inserted after the check.
    if (patterns.size() > 256)
        patterns.clear();
    return patterns.insert(pattern, code)->get();
}

pcre2_match_context *matchContext()
{
    static pcre2_match_context *context = [] {
        pcre2_match_context *c = pcre2_match_context_create(nullptr);
        // The stack starts at 32 KiB and may grow to 8 MiB, and every match made with this context
        // shares it.
        pcre2_jit_stack *stack = pcre2_jit_stack_create(32 * 1024, 8 * 1024 * 1024, nullptr);
        pcre2_jit_stack_assign(c, nullptr, stack);
        return c;
    }();
    return context;
}

// Outcome of one search: the group offsets, or no match, or an error.
enum class Search { Found, NotFound, Failed };

Search search(const pcre2_code *code, const QString &subject, qsizetype start,
              pcre2_match_data *data)
{
    const int rc = pcre2_match(code, units(subject), PCRE2_SIZE(subject.size()), PCRE2_SIZE(start),
                               0, data, matchContext());
    // Other negative codes, such as a hit match limit, count as failures.
    if (rc == PCRE2_ERROR_NOMATCH)
        return Search::NotFound;
    return rc < 0 ? Search::Failed : Search::Found;
}

// The ovector holds start and end pairs; a group that took no part in the match, or one past the
// count, gives the empty text.
QString group(const QString &subject, const PCRE2_SIZE *ovector, uint32_t count, uint32_t index)
{
    if (index >= count || ovector[2 * index] == PCRE2_UNSET)
        return QString();
    return subject.mid(qsizetype(ovector[2 * index]),
                       qsizetype(ovector[2 * index + 1] - ovector[2 * index]));
}

// "$$" gives "$", "$&" the whole match, "$`" the text before it and "$'" the text after it, and
// "$1" to "$99" a group; any other "$", "$0" and a final "$" included, stays as written.
void appendExpanded(QString &out, const QString &replacement, const QString &subject,
                    const PCRE2_SIZE *ovector, uint32_t groupCount)
{
    const qsizetype length = replacement.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = replacement.at(i);
        if (c != QLatin1Char('$') || i + 1 == length) {
            out += c;
            continue;
        }
        const QChar next = replacement.at(i + 1);
        if (next == QLatin1Char('$')) {
            out += QLatin1Char('$');
            ++i;
        } else if (next == QLatin1Char('&')) {
            out += group(subject, ovector, groupCount, 0);
            ++i;
        } else if (next == QLatin1Char('`')) {
            out += subject.left(qsizetype(ovector[0]));
            ++i;
        } else if (next == QLatin1Char('\'')) {
            out += subject.mid(qsizetype(ovector[1]));
            ++i;
        } else if (next.isDigit() && next != QLatin1Char('0')) {
            uint32_t index = uint32_t(next.digitValue());
            qsizetype used = 1;
            // Two digits name a group only where that group exists.
            if (i + 2 < length && replacement.at(i + 2).isDigit()) {
                const uint32_t two = index * 10 + uint32_t(replacement.at(i + 2).digitValue());
                if (two < groupCount) {
                    index = two;
                    used = 2;
                }
            }
            if (index < groupCount) {
                out += group(subject, ovector, groupCount, index);
                i += used;
            } else {
                // Only the "$" is written here; the digits follow as ordinary characters on the
                // next passes, so "$5" with two groups stays "$5".
                out += c;
            }
        } else {
            out += c;
        }
    }
}

} // namespace

QString RegExpReplace(const QString &subject, const QString &replacement, const QString &pattern,
                      bool ignoreCase, bool global)
{
    const pcre2_code *code = compiled(pattern, ignoreCase);
    if (!code)
        return QString();
    MatchData data(pcre2_match_data_create_from_pattern(code, nullptr));
    if (!data)
        return QString();
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(data.get());
    const uint32_t groupCount = pcre2_get_ovector_count(data.get());

    QString out;
    // `copied` is where the text not yet copied to the result begins; `start` is where the next
    // search begins.
    qsizetype copied = 0;
    qsizetype start = 0;
    // The "<=" lets an empty match be found at the very end of the subject.
    while (start <= subject.size()) {
        const Search found = search(code, subject, start, data.get());
        if (found == Search::Failed)
            return QString();
        if (found == Search::NotFound)
            break;
        const qsizetype matchStart = qsizetype(ovector[0]);
        const qsizetype matchEnd = qsizetype(ovector[1]);
        out += QStringView(subject).mid(copied, matchStart - copied);
        appendExpanded(out, replacement, subject, ovector, groupCount);
        copied = matchEnd;
        if (!global)
            break;
        // For "x*" on "ab" with "R": empty matches at 0, 1 and 2 give "RaRbR", and `start` reaches
        // 3, which ends the loop.
        if (matchEnd == matchStart) {
            // An empty match moves on by one character, which stays in the result.
            if (matchEnd < subject.size())
                out += subject.at(matchEnd);
            copied = matchEnd + 1;
            start = matchEnd + 1;
        } else {
            start = matchEnd;
        }
    }
    // After a final empty match `copied` is one past the end, so nothing is left to copy.
    if (copied < subject.size())
        out += QStringView(subject).mid(copied);
    return out;
}

bool RegExpTest(const QString &subject, const QString &pattern, bool ignoreCase, bool global)
{
    Q_UNUSED(global); // a test stops at the first match either way
    const pcre2_code *code = compiled(pattern, ignoreCase);
    if (!code)
        return false;
    MatchData data(pcre2_match_data_create_from_pattern(code, nullptr));
    return data && search(code, subject, 0, data.get()) == Search::Found;
}
