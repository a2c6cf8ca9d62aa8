#include "ui/main/Form1.h"

#include "common/Globals.h"
#include "common/Twips.h"
#include "settings/StyleSheetEntries.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The list's designed width cuts even its "none" entry at the arrow: it grows
// to its widest entry as far as its frame allows, and its drop-down further.
void fitToEntries(QComboBox *list)
{
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int wanted = list->sizeHint().width();
    const int room = list->parentWidget()->width() - list->x() - Twips::toPixels(120);
    list->resize(std::max(list->width(), std::min(wanted, room)), list->height());
    list->view()->setMinimumWidth(wanted);
}

} // namespace

void PopulateCSSDropDownList()
{
    Form1 *form = Form1::instance();
    if (!form)
        return;
    const QStringList entries = styleSheetEntriesOf(globals().ApplicationFolder);
    {
        // Only the final selection counts as a change of the list.
        const QSignalBlocker quiet(form->ComboCSS);
        form->ComboCSS->clear();
        form->ComboCSS->addItem(NoStyleSheetEntry);
        form->ComboCSS->addItems(entries);
        form->ComboCSS->setCurrentIndex(-1);
    }
    fitToEntries(form->ComboCSS);
    form->ComboCSS->setCurrentIndex(0);
}
