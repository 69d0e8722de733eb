/*
 * Writes a report as an HTML page and a PDF of the same content. WriteReportFiles opens both
 * targets through QSaveFile and writes the page with its pictures embedded as data URIs. It then
 * prints the PDF through a QTextDocument, whose pictures are named resources. Neither file is
 * committed until both are written.
 */
#include "report_files.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

#include "platform/text/input_error.h"

namespace report {
namespace {

// This is the layout width in CSS pixels. The page height follows A4's 210:297 ratio: 720 · 297 /
// 210 ≈ 1018.
constexpr double kPageWidth = 720;

void Open(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly))
        throw platform::OutputError(file.fileName().toStdString(), file.errorString().toStdString());
}

void Commit(QSaveFile& file) {
    if (!file.commit())
        throw platform::OutputError(file.fileName().toStdString(), file.errorString().toStdString());
}

std::string DataUri(const QByteArray& png) {
    return "data:image/png;base64," + png.toBase64().toStdString();
}

void PrintPdf(const ReportContent& content, Lang lang, QIODevice& device) {
    QTextDocument document;
    document.setDefaultFont(QFont("IPAPGothic", 10));
    int count = 0;
    const std::string html = ReportHtml(
        content, lang,
        [&document, &count](const QByteArray& png) {
            // Pictures are named in the order ReportHtml asks for them: picture-1.png,
            // picture-2.png, and so on.
            const QString name = QString("picture-%1.png").arg(++count);
            // This runs inside ReportHtml, so every resource is in the document before setHtml
            // reads the page that refers to it.
            document.addResource(QTextDocument::ImageResource, QUrl(name), QImage::fromData(png, "PNG"));
            return name.toStdString();
        },
        false);
    // Words break at their ends only (Japanese text still breaks between its characters).
    QTextOption wrap = document.defaultTextOption();
    // Word wrap keeps the Latin words of a line whole.
    wrap.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(wrap);
    document.setHtml(QString::fromStdString(html));
    // Laid out on a page as wide as the browser shows it (CSS pixels), then scaled onto the A4 page.
    document.setDocumentMargin(20);
    document.setPageSize(QSizeF(kPageWidth, kPageWidth * 297.0 / 210.0));
    QPdfWriter writer(&device);
    writer.setTitle(QString::fromStdString(content.title));
    writer.setCreator("shadowbench-batch report");
    // The laid-out page is scaled into A4 portrait with 10 mm margins.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    document.print(&writer);
}

}  // namespace

void WriteReportFiles(const ReportContent& content, Lang lang, const std::filesystem::path& html,
                      const std::filesystem::path& pdf) {
    QSaveFile page(QString::fromStdString(html.string()));
    QSaveFile print(QString::fromStdString(pdf.string()));
    Open(page);
    Open(print);
    // ReportHtml runs twice per report: here for the browser, and again in PrintPdf with resource
    // names and no data links.
    const QByteArray text = QByteArray::fromStdString(ReportHtml(content, lang, DataUri, true));
    // A short write counts as a failure, just as an error does.
    if (page.write(text) != text.size())
        throw platform::OutputError(html.string(), page.errorString().toStdString());
    PrintPdf(content, lang, print);
    // Up to here an exception leaves both targets as they were. The PDF is committed before the
    // page.
    Commit(print);
    Commit(page);
}

}  // namespace report
