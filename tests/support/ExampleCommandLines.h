/*
 * Holds fixed test data only: each line starts with the quoted program path, then gives every
 * option as --name=value followed by one space, the last one included, with text values in double
 * quotes and one-digit values bare.
 */
#pragma once

#include <QString>

// The two reference lines, for the application folder C:\Tools: a new project,
// and a Perl-script project that sets nearly everything.
inline const QString NewProjectLine =
    QStringLiteral("\"C:\\Tools\\Scrivlet.exe\" --i=\"\" --o=\"C:\\temp\" --project=\"Project1\" "
                   "--htmlhelpprog=\"C:/Progra~1/HTMLHe~1/hhc.exe\" "
                   "--musthave=\"\\.asa$|\\.asp$|\\.inc$|\\.cls$|\\.js$|\\.css$\" "
                   "--mustnothave=\"_ScriptLibrary|_vti|postinfo|DataEnvironment.asa\" "
                   "--useincludes=1 --gsp=0 --defaultlanguage=\"VBScript\" --cs=1 --l=1 --c=0 "
                   "--h=1 --displaydescriptions=1 --v=1 --hh=0 --txt=1 --e=0 ");

// Sets options that the new-project line leaves out, such as --webroot, --db and --css, and
// several values here join more than one entry with |.
inline const QString PerlProjectLine =
    QStringLiteral("\"C:\\Tools\\Scrivlet.pl\" --i=\"C:\\Web|D:\\Shared\\Includes\" "
                   "--o=\"C:\\Docs\" --project=\"Shop\" --webroot=\"C:\\Inetpub\\wwwroot\" "
                   "--db=\"Shop|Stats\" --databasetypes=\"SQL|MySQL\" "
                   "--dsn=\"DSN=shop|DSN=stats\" --compath=\"C:\\Com\" "
                   "--htmlhelpprog=\"C:/Progra~1/HTMLHe~1/hhc.exe\" "
                   "--musthave=\"\\.asa$|\\.asp$|\\.inc$|\\.cls$|\\.js$|\\.css$\" "
                   "--useincludes=0 --gsp=1 --defaultlanguage=\"JScript\" --cs=1 --l=0 --c=1 "
                   "--h=0 --displaydescriptions=1 --v=0 --hh=1 --txt=0 --e=1 "
                   "--css=\"blue.css\" ");
