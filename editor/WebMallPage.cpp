#include "editor/WebMallPage.h"

#include "editor/MusicDialogRegistry.h"

#if VUZO_HAVE_WEBENGINE
#include "platform/qt/webengine/QtMallView.h"
#endif

namespace {

#if VUZO_HAVE_WEBENGINE
class WebMallPage final : public MallPage {
public:
    explicit WebMallPage(std::unique_ptr<QtMallView> view)
        : m_view(std::move(view))
    {
    }

private:
    std::unique_ptr<QtMallView> m_view;
};
#endif

} // namespace

MallPageMaker webMallPageMaker()
{
#if VUZO_HAVE_WEBENGINE
    return [](HWND host, const std::string& url) -> std::unique_ptr<MallPage> {
        std::unique_ptr<QtMallView> view
            = QtMallView::make(host, url, [](const std::string& key, const std::string& music, const std::string& desc) {
                  MusicDialogRegistry::instance().pass(key, music, desc);
              });
        if (!view)
            return nullptr;
        return std::make_unique<WebMallPage>(std::move(view));
    };
#else
    return {};
#endif
}
