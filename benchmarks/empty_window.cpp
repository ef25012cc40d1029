// The baseline of the start-up and memory figures: an empty Qt window of the
// main window's size, with the same fonts and translations, built the same way.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTranslator>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTranslator translations;
    if (translations.load(QStringLiteral("/usr/share/qt6/translations/qtbase_ja.qm")))
        QApplication::installTranslator(&translations);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    QWidget window;
    window.setFixedSize(606, 410);
    QLabel label(QStringLiteral("小遣い帳 ¥0"), &window);
    label.move(16, 64);
    window.show();
    return app.exec();
}
