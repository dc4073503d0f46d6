#pragma once

#include <QWidget>

namespace quantor {

// The start-up picture: borderless, 480 x 260, centred. It stays up while
// the main window is created and for at least a short fixed time.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ShowMilliseconds = 200;
    explicit SplashWindow(QWidget* parent = nullptr);
    // Shows the window and processes events until its timer has gone off.
    void showAndWait();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quantor
