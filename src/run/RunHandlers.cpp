#include "ui/main/Form1.h"

void Form1::btnRunTask_Click() {}
void Form1::btnViewOutput_Click() {}
void Form1::btnViewLogfile_Click() {}
