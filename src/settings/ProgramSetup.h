#pragma once

// Sets the product's constants: its title, version, code and web pages.
void setProductConstants();

// Whether the Perl script lies beside the program. A check that fails counts
// as finding it.
bool perlScriptExists();

// What every start of the program does first, with or without its window:
// creates an empty GUI.log, sets the product's constants, looks for the Perl
// script and sets the application folder.
void setUpProgram();
