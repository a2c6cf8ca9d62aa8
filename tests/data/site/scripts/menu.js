// Builds the navigation menu
// from a list of items.
function buildMenu(items) {
    return items.join("|");
}
