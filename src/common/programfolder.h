#pragma once

#include <QString>

// The program folder: the executable's folder and the program's own read-only
// files (the manual, Qt's Italian texts, the initial password store). Folders
// always end with the path separator, so a file's path is the folder followed
// by its name. Where the program writes is the data folder (shell/datafolder.h).
namespace programfolder
{

// The executable's folder with its trailing separator.
QString ofExecutable();

// Adds the trailing separator when missing.
QString normalised(const QString &folder);

// The file beside the executable that makes its folder portable: the data is
// kept beside the program, as it always was.
inline const char *portableMarkerName()
{
    return "Sintarel.portable";
}

// Whether the folder holds the portable marker.
bool isPortable(const QString &programFolder);

// Where the program's own files are: beside the executable in a portable
// folder; <prefix>/share/sintarel for the installed program (the executable in
// <prefix>/bin), falling back to the executable's folder (a run from the build
// tree).
QString resourceFolder(const QString &programFolder);

inline const char *passwordStoreName()
{
    return "unins000.dll";
}
inline const char *manualName()
{
    return "Guida.pdf";
}
inline const char *exportName()
{
    return "Sessione_Esame.xls";
}

} // namespace programfolder
