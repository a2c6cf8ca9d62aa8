#include "ui/main/Form1.h"

void Form1::MenuUpdateCheck_Click() {}
void Form1::Documentation_Click() {}
void Form1::ProductWebsite_Click() {}
void Form1::About_Click() {}
