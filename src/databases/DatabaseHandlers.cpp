#include "ui/main/Form1.h"

void Form1::ListDatabases_Click() {}
void Form1::CommandAddDatabase_Click() {}
void Form1::CommandEditDatabase_Click() {}
void Form1::CommandRemoveDatabase_Click() {}
