#pragma once
// One run of a program to its end, as the command tests start it: without
// a display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM taken away, for the
// commands must not need one) and without a module named in the environment.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>
#include <vector>

struct ProgramRun {
    int Status = -1; // the exit status; -1 when a signal ended the program
    std::string Out;
    std::string Err;
};

// `program` with `arguments`; `environment` added (NAME=value).
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment = {})
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "POCKETBOOK_WINDOW_MODULE", "POCKETBOOK_PRINT_MODULE"})
        env.remove(QString::fromLatin1(name));
    for (const std::string& pair : environment) {
        const size_t equals = pair.find('=');
        env.insert(QString::fromStdString(pair.substr(0, equals)), QString::fromStdString(pair.substr(equals + 1)));
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString(program), list);
    process.waitForFinished(-1);
    ProgramRun run;
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput().toStdString();
    run.Err = process.readAllStandardError().toStdString();
    return run;
}

#ifdef PB_PROGRAM
// The program under test (the build's pocketbook).
inline ProgramRun RunPocketbook(const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment = {})
{
    return RunProgram(PB_PROGRAM, arguments, environment);
}
#endif
