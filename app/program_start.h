// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both programs do before anything else: read their command line with
// QCommandLineParser (so that --help, --version and a wrong option need no
// display), and keep Qt from starting a session bus that would outlive them.
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

namespace zorna {

// The exit status of a command line that cannot be used.
inline constexpr int Exit_Wrong_Usage = 2;

// "zorna 0.96": the program's name and the version it was built as.
QString Version_Line(const QString& program);

// The options both programs know: --help/-h and --version/-v.
QCommandLineOption Help_Option();
QCommandLineOption Version_Option();

// Parses `arguments` (the program's name first). Empty when the line can be
// used; otherwise the one line that says what is wrong, in Bulgarian, naming
// the option (an unknown one, or one given without its value).
QString Parse_Arguments(QCommandLineParser& parser, const QStringList& arguments);

// The line a wrong command line prints: the reason and where to read more.
QString Usage_Error_Line(const QString& program, const QString& reason);

// Every spelling the options answer to, with their dashes ("--lesson", "-h").
QStringList Option_Spellings(const QList<QCommandLineOption>& options);

// The player's own command line.
QList<QCommandLineOption> Player_Options();
QString Player_Help_Text();

// Qt's accessibility bridge asks for the session bus, and where the desktop
// has none, the bus library starts one that stays after the program ends.
// Without a bus address this points the library at the user's bus socket
// when there is one (where the library would look anyway), and otherwise
// turns the session bus off for this process: a screen reader needs a real
// session bus, so nothing is lost.
void Keep_Session_Bus_From_Starting();

} // namespace zorna
