#pragma once

#include <QtGlobal>

#include <optional>

// The key of the record that the selected entry of the main window's database
// list shows; none when no entry is selected.
std::optional<qint16> selectedDatabaseKey();
