#include "ui/main/Form1.h"

#include "common/Globals.h"
#include "diagnostics/ErrorContext.h"
#include "platform/Platform.h"
#include "settings/StyleSheetEntries.h"

#include <QComboBox>
#include <QSignalBlocker>

void PopulateCSSDropDownList()
{
    Form1 *form = Form1::instance();
    if (!form)
        return;
    ErrorContext context(QStringLiteral("Module1"), QStringLiteral("PopulateCSSDropDownList"),
                         QStringLiteral("Populating CSS Drop Down List"));

    const QStringList files =
        context.value(Platform::fileSystem().listFiles(globals().ApplicationFolder));
    {
        // Only the final selection counts as a change of the list.
        const QSignalBlocker quiet(form->ComboCSS);
        form->ComboCSS->clear();
        form->ComboCSS->addItem(NoStyleSheetEntry);
        form->ComboCSS->addItems(styleSheetEntries(files));
        form->ComboCSS->setCurrentIndex(-1);
    }
    form->ComboCSS->setCurrentIndex(0);
}
