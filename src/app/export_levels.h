#pragma once

#include <string>

/// Writes every level string as a layout file under `dir` (challenge/NNN.txt, table9/NN.txt,
/// adventure/NNN.txt). Returns the process status.
int ExportLevels(const std::string& dir);
