// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_start.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace zorna {

namespace {

// The option an argument spells, without its dashes and any "=value".
QString Spelled_Name(const QString& argument) {
    // Every leading dash is stripped, so "-lesson", "--lesson" and "--lesson=DIR" all give
    // "lesson".
    QString name = argument;
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    const qsizetype equals = name.indexOf(u'=');
    return equals < 0 ? name : name.left(equals);
}

// The argument as the user typed it, for the option the parser named.
QString As_Typed(const QStringList& arguments, const QString& name) {
    // Index 0 is the program's name. A bare "--" ends the options: every word after it is
    // positional and cannot be an option.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--")
            break;
        if (arguments[i].startsWith(u'-') && Spelled_Name(arguments[i]) == name) {
            const qsizetype equals = arguments[i].indexOf(u'=');
            // The dashes are kept as typed and any value is dropped: "-lessn=a" gives "-lessn".
            return equals < 0 ? arguments[i] : arguments[i].left(equals);
        }
    }
    // If no argument spells the name, the message falls back to the long form.
    return QStringLiteral("--") + name;
}

} // namespace

QString Version_Line(const QString& program) {
    // The version comes from the build as the `ZORNA_VERSION` macro; the line is the program's
    // name, a space and that text.
    return program + u' ' + QStringLiteral(ZORNA_VERSION);
}

QCommandLineOption Help_Option() {
    // With two names and no value name, the option is a flag that may be written as "-h" or
    // "--help".
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("това описание"));
}

QCommandLineOption Version_Option() {
    return QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                              QStringLiteral("версията на програмата"));
}

QString Parse_Arguments(QCommandLineParser& parser, const QStringList& arguments) {
    // "-lesson" means "--lesson", as people type it, rather than six letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The parser returns true when the whole line was usable; an empty string tells the caller
    // that nothing is wrong.
    if (parser.parse(arguments))
        return {};
    // Only the first unknown option is reported, spelled as the user typed it rather than as the
    // parser's bare name.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("непозната възможност „%1“").arg(As_Typed(arguments, unknown[0]));
    // The only other failure is an option that takes a value and is given
    // none: it stands last on the line.
    const QString last = arguments.size() > 1 ? arguments.last() : QString();
    // For example, "zorna --lesson" ends on "--lesson" and gives "--lesson иска стойност". With
    // only the program's name on the line, `last` stays empty and this branch is skipped.
    if (last.startsWith(u'-'))
        return QStringLiteral("%1 иска стойност").arg(last);
    // Anything not matched above keeps the parser's own wording.
    return parser.errorText();
}

QString Usage_Error_Line(const QString& program, const QString& reason) {
    // The program's name fills both places, e.g. "zorna: … Вижте zorna --help.", and the line ends
    // in a newline so it can go straight to `err`.
    return QStringLiteral("%1: %2. Вижте %1 --help.\n").arg(program, reason);
}

QStringList Option_Spellings(const QList<QCommandLineOption>& options) {
    QStringList spellings;
    for (const QCommandLineOption& option : options)
        for (const QString& name : option.names())
            spellings << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return spellings;
}

QList<QCommandLineOption> Player_Options() {
    // Four options take a value, and the text after it names that value in the help; "from-menu"
    // is a flag.
    return {QCommandLineOption(QStringLiteral("lesson"),
                               QStringLiteral("показва урока в ПАПКА или ФАЙЛ вместо вградения"),
                               QStringLiteral("ПАПКА")),
            QCommandLineOption(QStringLiteral("check-lesson"),
                               QStringLiteral("само проверява урока в ПАПКА или ФАЙЛ, без прозорец"),
                               QStringLiteral("ПАПКА")),
            QCommandLineOption(QStringLiteral("pack-lesson"),
                               QStringLiteral("записва урока от ПАПКА като един файл .zorna"),
                               QStringLiteral("ПАПКА")),
            QCommandLineOption(QStringLiteral("export-lesson"),
                               QStringLiteral("записва вградения урок като ФАЙЛ .zorna"),
                               QStringLiteral("ФАЙЛ")),
            QCommandLineOption(QStringLiteral("from-menu"),
                               QStringLiteral("работи в папката ~/Зорна/КОД; подава я менюто")),
            Help_Option(), Version_Option()};
}

QString Player_Help_Text() {
    QString text;
    QTextStream s(&text);
    // The text is built in a stream over the string and returned whole, so the caller prints it in
    // one write.
    s << "zorna: електронен урок за работа в час.\n"
      << "Урокът работи в текущата папка: там чете настройките на учителя (TEMA7.ZFG)\n"
      << "и записва файловете на задачите и отчета с отговорите.\n\n"
      << "Употреба:\n"
      << "  zorna                        показва урока\n"
      << "  zorna ФАЙЛ.zorna             показва урока от файла; работи в папката\n"
      << "                               ~/Зорна/КОД (КОД е кодът на урока)\n"
      << "  zorna --lesson ПАПКА|ФАЙЛ    показва урока в ПАПКА или ФАЙЛ вместо вградения\n"
      << "  zorna --check-lesson ПАПКА|ФАЙЛ\n"
      << "                               проверява урока, без прозорец:\n"
      << "                               изход 0, когато е изправен\n"
      << "  zorna --pack-lesson ПАПКА ФАЙЛ.zorna\n"
      << "                               проверява урока в ПАПКА и го записва като един файл\n"
      << "  zorna --export-lesson ФАЙЛ.zorna\n"
      << "                               записва вградения урок като файл, за начало на нов\n"
      << "  zorna --from-menu            работи в папката ~/Зорна/КОД (създава я, ако липсва);\n"
      << "                               записът в менюто подава тази възможност\n"
      << "  zorna --help, -h             това описание\n"
      << "  zorna --version, -v          версията на програмата\n\n"
      << "Урок, пуснат в папка, подготвена за друг урок, не записва нищо в нея.\n\n"
      << "Изход: 0 при успех, 1 при урок, който не може да бъде показан,\n"
      << "2 при грешна възможност.\n";
    return text;
}

void Keep_Session_Bus_From_Starting() {
    // An address already set in the environment is left as it is.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket =
        runtime.isEmpty() ? QString() : QDir(runtime).filePath(QStringLiteral("bus"));
    // A "bus" entry in the runtime folder is used only if it exists and is neither a regular file
    // nor a folder, as a socket is.
    if (!socket.isEmpty() && QFileInfo(socket).exists() && !QFileInfo(socket).isFile() &&
        !QFileInfo(socket).isDir()) {
        // The address points at that entry, e.g. "unix:path=" followed by the runtime folder and
        // "/bus".
        qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).toLocal8Bit());
        return;
    }
    // An address of an unknown kind: the library reports it and starts nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace zorna
