#pragma once
// The level's text editor (50 texts of 12 lines) and script editor (7
// scripts of 200 lines), and the opcode chooser.
void TextEditor(int text);
void ScriptEditor(int script);
int PickOpcode(int current);
