#pragma once

#include <QProxyStyle>

namespace quantor {

// The application's style with one change: the icon of a disabled control
// is drawn pale grey. The toolkit's own disabled look keeps black black,
// which leaves the line-drawn icons of the commands looking enabled.
class DisabledIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the style named `baseStyle` ("fusion", …).
    explicit DisabledIconStyle(const QString& baseStyle);

    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                const QStyleOption* option) const override;

    // Puts one over the application's style, unless there is one already.
    static void install();
};

} // namespace quantor
