#include "platform/qt/qt_desktop_shell.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/desktop_shell.h"

void QtDesktopShell::OpenInShell(const std::string& path, std::function<void(const OpenOutcome&)> answered)
{
    const DesktopShell::Start start = DesktopShell::StartOpener(path);
    if (start.ReportFd < 0) {
        answered(start.Early);
        return;
    }
    // The notifier lives until the answer has come (the program's end takes
    // it with the application object).
    auto* notifier = new QSocketNotifier(start.ReportFd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, answered] {
        notifier->setEnabled(false);
        const OpenOutcome outcome = DesktopShell::ReadReport(static_cast<int>(notifier->socket()));
        notifier->deleteLater();
        answered(outcome);
    });
}
