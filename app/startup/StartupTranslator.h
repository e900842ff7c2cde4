#pragma once
// The program's translation table of the user interface's texts, made once at start-up and
// deleted with the application object.

class LString;
class TLanguageTranslator;

// The table (null before the start-up makes it and after the application is gone).
extern TLanguageTranslator* gLanguageTranslator;

// Makes the table from the translation file of that name. A file that does not parse is set
// aside (one line on standard error) and the table stays empty, as without a file.
void MakeLanguageTranslator(const LString& fileName);
void DeleteLanguageTranslator();
