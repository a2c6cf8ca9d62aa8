#include "common/RegExp.h"
#include "fuzz/FuzzInput.h"
#include "run/RunLogStatus.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString log = fuzzText(data, size);
    const QString taken = RunLogStatus::duration(log);
    if (RunLogStatus::statusLine(log).isEmpty())
        std::abort();
    // The one-pass search stands in for the viewer's pattern and must agree
    // with it; the pattern itself is quadratic, so only short logs are compared.
    if (size <= 4096 && taken != RegExpReplace(log, QStringLiteral("$1"),
                                               RunLogStatus::DurationPattern, true, true))
        std::abort();
    return 0;
}
