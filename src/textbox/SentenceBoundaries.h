#pragma once

#include <QStringView>

// The boundaries between sentences that Qt's boundary finder gives for a
// whole text, found by looking only at the part of the paragraph around a
// position, and further only while no boundary is found there.
namespace SentenceBoundaries {

// The last boundary at or before `position`.
qsizetype atOrBefore(QStringView text, qsizetype position);
// The first boundary after `position`; the end of the text if none.
qsizetype after(QStringView text, qsizetype position);

} // namespace SentenceBoundaries
