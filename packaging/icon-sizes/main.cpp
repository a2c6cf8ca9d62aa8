// Writes the program's icon in the sizes of the freedesktop hicolor theme:
// icon-sizes SOURCE.png OUTPUT-FOLDER SIZE...
// gives OUTPUT-FOLDER/SIZExSIZE/apps/<name of SOURCE>.png for each size.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

#include <cstdio>

// Exit status 2 means the command line was wrong (too few arguments or a size that is not a
// positive number), and 1 means the source could not be read or an icon could not be written.
int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon-sizes SOURCE.png OUTPUT-FOLDER SIZE...\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QImage image(source);
    if (image.isNull()) {
        std::fprintf(stderr, "icon-sizes: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString name = QFileInfo(source).fileName();
    // Sizes are handled in the order given, so a bad size or a failed write stops the program
    // after the earlier sizes' icons are already on disk.
    for (int i = 3; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size <= 0) {
            std::fprintf(stderr, "icon-sizes: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(output).arg(size);
        const QString target = folder + QLatin1Char('/') + name;
        // KeepAspectRatio fits the image inside the square, so a 512x256 source at size 48 comes
        // out 48x24.
        const QImage scaled =
            image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(folder) || !scaled.save(target, "PNG")) {
            std::fprintf(stderr, "icon-sizes: cannot write %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
