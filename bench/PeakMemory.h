#pragma once

// Peak memory of one benchmark iteration: the growth of the process's peak
// resident size over what it held when the iteration started. Linux lets the
// peak be reset, so each iteration is measured on its own.

#include <QByteArray>
#include <QFile>

#include <benchmark/benchmark.h>

class PeakMemory
{
public:
    PeakMemory()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly))
            reset.write("5");
        m_start = field("VmRSS:");
    }

    // Bytes above the starting size at the highest point since construction.
    double growth() const { return double(field("VmHWM:") - m_start); }

private:
    static qint64 field(const char *name)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(name))
                return line.mid(qstrlen(name)).trimmed().split(' ').first().toLongLong() * 1024;
        }
        return 0;
    }
    qint64 m_start = 0;
};

// Reports the largest growth over all iterations, in MiB and as a multiple of
// the input's size.
inline void reportPeak(benchmark::State &state, double peakBytes, double inputBytes)
{
    state.counters["peak_MiB"] = peakBytes / (1024.0 * 1024.0);
    if (inputBytes > 0)
        state.counters["peak_x"] = peakBytes / inputBytes;
}
