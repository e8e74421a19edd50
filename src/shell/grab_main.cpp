// torvo-grab FILE: saves a picture of the whole screen of the current display as FILE.
// The run command uses it to show what an app looks like on a virtual display.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: torvo-grab FILE\n";
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    if (picture.isNull() || !picture.save(args.at(1))) {
        QTextStream(stderr) << "torvo-grab: cannot take or save the screenshot " << args.at(1)
                            << "\n";
        return 1;
    }
    return 0;
}
