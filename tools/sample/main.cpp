#include "tools/sample/sample_tree.h"

#include <QCoreApplication>
#include <cstdio>

// lumora_sample FOLDER: makes a small tree of sample pictures in FOLDER, which must not exist.
int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: lumora_sample FOLDER\n");
        return 2;
    }
    const QStringList errors = MakeSampleTree(arguments.at(1));
    for (const QString &error : errors)
        std::fprintf(stderr, "lumora_sample: %s\n", qPrintable(error));
    return errors.isEmpty() ? 0 : 1;
}
