// Build-time generator: decodes the window icon's small PNGs once, while the
// program is built, and writes their pixels as C++ arrays, so that start-up
// decodes no image. The output holds nothing but the pixels and their sizes:
// no path, time or host, so that the same PNGs always give the same file.
// Usage: velmora_iconpixels <output.cpp> <png>...
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output.cpp> <png>...\n", argv[0]);
        return 2;
    }
    std::vector<QImage> images;
    for (int i = 2; i < argc; ++i) {
        QImage image(QString::fromLocal8Bit(argv[i]));
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: not a square image: %s\n", argv[0], argv[i]);
            return 1;
        }
        images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    }

    QByteArray out;
    out += "// Generated at build time by velmora_iconpixels from the icon's PNGs. Do not edit.\n";
    out += "#include \"ui/windowicon.h\"\n\nnamespace {\n";
    for (const QImage &image : images) {
        out += "const std::uint32_t kPixels" + QByteArray::number(image.width()) + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                out += (x % 8 == 0) ? "\n   " : "";
                out += " 0x" + QByteArray::number(line[x], 16).rightJustified(8, '0') + ",";
            }
        }
        out += "\n};\n";
    }
    out += "const IconPixels kSizes[] = {\n";
    for (const QImage &image : images) {
        const QByteArray side = QByteArray::number(image.width());
        out += "    {" + side + ", kPixels" + side + "},\n";
    }
    out += "};\n} // namespace\n\n";
    out += "IconSet windowIconPixels() { return {kSizes, " + QByteArray::number(qsizetype(images.size())) + "}; }\n";

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
