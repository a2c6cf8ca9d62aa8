#include "ui/main/Form1.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>

#include <array>

namespace {

// Whether a control is shown on each of the four tabs.
struct TabVisibility
{
    QWidget *control;
    std::array<bool, 4> shownOnTab;
};

} // namespace

void Form1::TabStrip1_Click()
{
    const std::array<TabVisibility, 14> panels = {{
        {FrameGeneral, {true, false, false, false}},
        {FrameScriptingLanguage, {true, false, false, false}},
        {FrameFolderLocations, {true, false, false, false}},
        {FrameVisualBasicSettings, {true, false, false, false}},
        {FrameOutputFormats, {false, true, false, false}},
        {FrameOutputFormatting, {false, true, false, false}},
        {FrameHTMLHelp, {false, false, false, true}},
        {FrameDatabaseProperties, {false, false, true, false}},
        {FrameScrivletVersion, {false, false, false, true}},
        {FramePathInclusionsExclusions, {false, false, false, true}},
        {FrameStoredProcedures, {false, false, false, true}},
        {FrameExtras, {false, true, false, false}},
        {CommandRemoveInputFolder, {true, false, false, false}},
        {btnFilesToDocument, {false, false, false, true}},
    }};
    const int tab = TabStrip1->currentIndex();
    if (tab < 0 || tab >= 4)
        return;
    for (const TabVisibility &panel : panels)
        panel.control->setVisible(panel.shownOnTab[std::size_t(tab)]);
}

void Form1::chooseTabFromViewMenu(QAction *item, int tab)
{
    // As a click on a tab would: the focus must not be left on a panel that
    // is about to be hidden.
    TabStrip1->setFocus(Qt::OtherFocusReason);
    TabStrip1->setCurrentIndex(tab - 1);
    for (QAction *viewItem : {General, Formatting, Database, Miscellaneous})
        viewItem->setChecked(viewItem == item);
    TabStrip1_Click();
}

void Form1::createTabShortcuts()
{
    const auto bind = [this](const QList<QKeySequence> &keys, int step) {
        for (const QKeySequence &key : keys)
            connect(new QShortcut(key, this), &QShortcut::activated, this,
                    [this, step] { chooseNeighbouringTab(step); });
    };
    bind({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    bind({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         -1);
}

void Form1::chooseNeighbouringTab(int step)
{
    // As a click on the tab would: the focus goes to the strip rather than
    // stay on a panel about to be hidden. The View menu keeps its mark.
    leaveFocusedControl();
    TabStrip1->setFocus(Qt::ShortcutFocusReason);
    TabStrip1->setCurrentIndex((TabStrip1->currentIndex() + step + TabStrip1->count()) %
                               TabStrip1->count());
}
