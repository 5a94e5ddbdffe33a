#include "qub/extra/Splash.hpp"

#include "qub/Num.hpp"
#include "qub/QUB.hpp"
#include "qub/data/SplashData.hpp"
#include "qub/graphics/Graphics.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/timeline/Timeline.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qub::extra {

Splash::Splash(QUB& qub) : Scene(qub) {
    const int w = qub.width();
    const int h = qub.height();
    const std::vector<int> empty;
    const std::vector<int>& order = qub.rom ? qub.rom->palette.byLuminance() : empty;

    // Every colour but the darkest (the transparent black), darkest first.
    std::vector<int> colors(order.begin() + (order.empty() ? 0 : 1), order.end());
    const int n = static_cast<int>(colors.size());
    paletteTest = std::make_shared<graphics::Graphics>(w, h, colors);
    const int bandHeight = toInt(std::floor(std::max(h * 0.1, 2.0)));
    // The stripes run through values 0 .. n - 2; with fewer than two colours to cycle there are no
    // stripes to draw (and no divisor), so the bands stay transparent.
    const int stripes = n - 1;
    for (int x = 0; x < w; ++x) {
        const int v = stripes > 0 ? x % stripes : 0;
        for (int i = 0; i < bandHeight; ++i) {
            paletteTest->setPixel(x, i, v);
            paletteTest->setPixel(x, h - i - 1, v);
        }
    }
    add(paletteTest);

    const int brightest = order.empty() ? 0 : order.back();
    logo = std::make_shared<graphics::Graphics>(w, h, std::vector<int>{0, brightest});
    logo->drawImage(data::SplashData::DATA, toInt(std::floor((w - data::SplashData::WIDTH) * 0.5)),
                    toInt(std::floor((h - data::SplashData::HEIGHT) * 0.5)), data::SplashData::WIDTH,
                    data::SplashData::HEIGHT);
    add(logo);

    _timeline = std::make_shared<timeline::Timeline>();
    // One full cycle of the stripes takes 0.4 s whatever the palette size.
    _timeline->every(
        2.0 / n * 0.2,
        [this](double) {
            auto& list = *paletteTest->colorMap;
            const int last = list.empty() ? 0 : list.back();
            if (!list.empty()) list.pop_back();
            list.insert(list.begin(), last);
        },
        -1, false);
    _timeline->after(1.0, [this](double) { this->qub->setScene(this->qub->mainScene); });
    add(nullptr, _timeline);
}

} // namespace qub::extra
