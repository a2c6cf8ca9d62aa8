#pragma once

// Shows the compiled help file of the application folder at its default topic.
void ShowDocumentation();
