#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>

// The built client run as a user runs it from a terminal: its own process, stdin closed.
namespace ClientProcess {

struct Run {
    int status = -1; // -1: it crashed or did not finish in time
    QString out;
    QString err;
};

// The environment a client of the tests runs in: `environment`, with the sanitizers' leak check at
// exit left to the in-process tests.
QProcessEnvironment checkedEnvironment(const QProcessEnvironment& environment);

void start(QProcess& process, const QStringList& arguments, const QProcessEnvironment& environment);

// Waits for the process to end, serving the test's own event loop meanwhile.
Run finish(QProcess& process, std::chrono::milliseconds timeout = std::chrono::minutes(2));

Run run(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
        std::chrono::milliseconds timeout = std::chrono::minutes(2));

// Signs in with `sign-in --no-browser` against a service started with --auto-approve: follows the
// address it prints, which ends at the client's loopback listener (port 8745). True on success.
bool signIn(const QProcessEnvironment& environment);

} // namespace ClientProcess
