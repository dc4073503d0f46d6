#pragma once

#include <QWidget>

namespace quantor {

class ReportLayout;

// Shows one page of a paginated report, scaled to fit the widget on a grey
// ground, with the margin lines when asked. Holds a pointer to the layout,
// which its owner keeps alive.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(const ReportLayout* layout, QWidget* parent = nullptr);

    void setPage(int page);
    int page() const { return m_page; }
    void setMarginsShown(bool shown);
    bool marginsShown() const { return m_margins; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ReportLayout* m_layout;
    int m_page = 0;
    bool m_margins = false;
};

} // namespace quantor
