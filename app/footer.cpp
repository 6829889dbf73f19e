/*
 * Builds the footer strip: a rounded grey frame with a centred version line over it. The label
 * shows the pointing-hand cursor while hovered and opens the home page on a press. versionLine()
 * and homePage() both take the host from the build settings. resizeEvent keeps both parts at fixed
 * distances from the strip's edges.
 */
#include "footer.h"

#include "appcore.h"
#include "appcursor.h"
#include "buildsettings.h"
#include "formstyle.h"
#include "modal.h"

#include <QMouseEvent>

namespace {
// Design size of the strip and of its two parts; both keep their distances to
// the strip's left and right edges when it is resized.
constexpr int kDesignWidth = 666;
constexpr int kDesignHeight = 20;
// At design size the frame spans x from −8 to 672 against a strip 666 wide, and is 22 high against
// 20, so its sides and bottom lie past the strip's edges.
const QRect kRectangle(-8, 0, 680, 22);
const QRect kLabel(86, 0, 492, 20);

class CopyrightLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The cursor is set application-wide, so each enter is paired with a leave that puts the arrow
    // back.
    void enterEvent(QEnterEvent* e) override
    {
        setApplicationCursor(Qt::PointingHandCursor);
        QLabel::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        setApplicationCursor(Qt::ArrowCursor);
        QLabel::leaveEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        modal().openUrl(QUrl(ctCopyright::homePage()));
        // Not claimed: the press goes on to the parent.
        e->ignore();
    }
};
} // namespace

ctCopyright::ctCopyright(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctCopyright"));
    resize(kDesignWidth, kDesignHeight);

    m_rectangle = new RoundedFrame(QColor(0xC0, 0xC0, 0xC0), QColor(0xEC, 0xEC, 0xEC), this);
    m_rectangle->setObjectName(QStringLiteral("Rectangle1"));

    m_label = new CopyrightLabel(this);
    m_label->setObjectName(QStringLiteral("lblCopyright"));
    QFont font = FormStyle::font(m_label->font(), 10);
    font.setUnderline(false);
    m_label->setFont(font);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(false);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, QColor(0x5E, 0x5E, 0x5E));
    m_label->setPalette(pal);
    m_label->setText(versionLine());
    // Places both parts now that they exist; at design size grow is 0.
    resizeEvent(nullptr);
}

QString ctCopyright::versionLine()
{
    const App* app = App::instance();
    // Without an App instance, the line shows an empty version and the number 0.
    const QString version = app ? app->Version : QString();
    const int nonRelease = app ? app->NonReleaseVersion : 0;
    return QStringLiteral("Developed by Edric Vantal, ") + QStringLiteral(VLM_MAKER_HOST) +
           QStringLiteral(", Version ") + version + QStringLiteral(" (") + QString::number(nonRelease) +
           QStringLiteral(")");
}

QString ctCopyright::homePage()
{
    return QStringLiteral("https://") + QStringLiteral(VLM_MAKER_HOST) + QStringLiteral("/");
}

void ctCopyright::resizeEvent(QResizeEvent*)
{
    // Example: a width of 700 gives grow 34, a label 526 wide and a frame 714 wide; a height of 30
    // puts the frame's top at 10.
    const int grow = width() - kDesignWidth;
    // The bar is anchored to the bottom as well; the label to the top.
    m_rectangle->setGeometry(kRectangle.x(), height() - kDesignHeight + kRectangle.y(), kRectangle.width() + grow,
                             kRectangle.height());
    m_label->setGeometry(kLabel.x(), kLabel.y(), kLabel.width() + grow, kLabel.height());
}
