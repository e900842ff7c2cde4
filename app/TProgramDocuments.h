#pragma once
// The program's documents: the application's list of them, their sky views among the program's
// scenes, and the services they reach in the running program (the preferences, the alerts and
// the closing question, the file dialogs, the quit).

class TXApplication;

// Installs the documents under the application; once per application.
void InstallProgramDocuments(TXApplication& application);
// Deletes the documents still open and takes the services away again, before the application
// goes.
void RemoveProgramDocuments(TXApplication& application);
