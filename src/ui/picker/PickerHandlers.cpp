#include "ui/main/Form1.h"

void Form1::New_Click() {}
void Form1::Load_Click() {}
void Form1::Save_Click() {}
void Form1::btnInputFolder_Click() {}
void Form1::btnOutputFolder_Click() {}
void Form1::btnObjectFolder_Click() {}
void Form1::btnHHCLocation_Click() {}
void Form1::CommandRemoveInputFolder_Click() {}
