// Conv: the player's picture converter. Started by the player with one
// argument, "source;target"; writes the target in the format its extension
// names. A failure is shown in a message box and ends with a non-zero status.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "conv/ConvertPicture.h"

namespace {

void Report(const QString& problem) {
    std::fprintf(stderr, "Conv: %s\n", qPrintable(problem));
    // Without a display (a headless run) nobody could answer the box.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
    QMessageBox::critical(nullptr, QStringLiteral("Conv"), problem);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Conv"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        Report(QStringLiteral("Usage: Conv \"source;target\""));
        return 2;
    }
    const zel::conv::ArgumentSplit split = zel::conv::SplitArgument(arguments.at(1));
    if (!split.request) {
        Report(split.problem);
        return 2;
    }
    if (!split.choice.isEmpty()) std::fprintf(stderr, "Conv: %s\n", qPrintable(split.choice));
    const QString problem = zel::conv::Convert(*split.request);
    if (!problem.isEmpty()) {
        Report(problem);
        return 1;
    }
    return 0;
}
