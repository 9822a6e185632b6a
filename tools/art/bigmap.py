"""The big map: a sea of four wrapping tiles with the maker's games as islands, the back and
rating signs, the "download" / "coming soon" labels in both languages, the map button and the
grown-up corner's gear; and the map's template assets/BigMap/BigMap.template.json.

Run alone: python3 tools/art/bigmap.py (the output is committed; the build never runs this).

World layout of the template (the panel stands far below the rooms, at y -200, and is shown
through its own camera BMCam):
  - four sea tiles, 23.4 x 10.8 units each, side by side: 93.6 units a lap, which is the lap
    BM_Bg moves a tile by when it falls more than 50 units behind the view;
  - the games every 7 units from x -14 on, floating on the sea; their first child floats,
    and its first child is the label;
  - the back sign at the top left of the first view (clear of the panel's back button), the
    rating sign at its top right.
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import ROOT, OUT, FONT, write, svg, sprite_json, rr, circ, path, star, heart, cloud, icon, node, spr  # noqa: E402

ART = 'Art/BigMap'
TILE_W, TILE_H = 2340, 1080      # design px (100 to the unit)
TILES = 4
MAP_Y = -200.0                   # world y of the panel
BLEED = 8

# The games on the map: their keys in the app table (assets/services/MyGameAdress.json, which
# lists them all as coming soon as shipped), the emblem on the house's roof, the wall colour.
GAMES = [
    ('Hospital', 'cross', '#ffffff'),
    ('School', 'abc', '#ffe08a'),
    ('Supermarket', 'apple', '#c8f0c0'),
    ('Farm', 'carrot', '#ffc98f'),
    ('Airport', 'plane', '#bfe4ff'),
    ('Bakery', 'cupcake', '#ffd3e6'),
]


def emblem(kind, cx, cy):
    if kind == 'cross':
        return circ(cx, cy, 34, '#ffffff', OUT, 5) + path(
            f'M{cx - 8} {cy - 24} h16 v16 h16 v16 h-16 v16 h-16 v-16 h-16 v-16 h16 Z', '#ff5f5f', OUT, 3)
    if kind == 'abc':
        return (rr(cx - 40, cy - 26, 80, 52, 10, '#ffffff', OUT, 5) +
                f'<text x="{cx}" y="{cy + 14}" font-family="{FONT}" font-size="36" font-weight="bold" '
                f'fill="#4dabf7" text-anchor="middle">ABC</text>')
    if kind == 'apple':
        return (circ(cx, cy + 4, 28, '#ff5f5f', OUT, 5) +
                path(f'M{cx} {cy - 22} q4 -14 16 -16 q-2 14 -16 16 Z', '#5cc27a', OUT, 3))
    if kind == 'carrot':
        return (path(f'M{cx - 18} {cy - 14} L{cx + 18} {cy - 14} L{cx} {cy + 34} Z', '#ff922b', OUT, 5) +
                path(f'M{cx} {cy - 14} q-16 -20 -6 -30 q6 12 6 30 q0 -18 10 -28 q6 14 -10 28 Z', '#5cc27a', OUT, 3))
    if kind == 'plane':
        return path(f'M{cx - 40} {cy + 4} L{cx + 30} {cy - 6} Q{cx + 44} {cy - 6} {cx + 40} {cy + 4} L{cx - 40} {cy + 10} Z '
                    f'M{cx - 4} {cy} L{cx - 20} {cy - 28} L{cx - 8} {cy - 28} L{cx + 12} {cy - 2} Z '
                    f'M{cx - 4} {cy + 8} L{cx - 18} {cy + 30} L{cx - 6} {cy + 30} L{cx + 12} {cy + 6} Z', '#e9ecef', OUT, 4)
    if kind == 'cupcake':
        return (path(f'M{cx - 26} {cy} L{cx + 26} {cy} L{cx + 18} {cy + 30} L{cx - 18} {cy + 30} Z', '#f2a900', OUT, 4) +
                path(f'M{cx - 30} {cy + 2} Q{cx - 30} {cy - 30} {cx} {cy - 30} Q{cx + 30} {cy - 30} {cx + 30} {cy + 2} Z',
                     '#ff8fc1', OUT, 4) + circ(cx, cy - 34, 8, '#ff4d6d', OUT, 3))
    raise ValueError(kind)


GAME_X0, GAME_DX = -14.0, 7.0


def sea_tile(i):
    w = TILE_W + 2 * BLEED
    o = [f'<defs><linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
         f'<stop offset="0" stop-color="#bfe9ff"/><stop offset="0.28" stop-color="#8fd8ff"/>'
         f'<stop offset="0.3" stop-color="#4fb8f0"/><stop offset="1" stop-color="#2c8fd6"/></linearGradient></defs>',
         f'<rect x="0" y="0" width="{w}" height="{TILE_H}" fill="url(#sea)"/>']
    # Clouds and waves stay clear of the edges, so neighbouring tiles meet on plain colour.
    for k, (cx, cy, s) in enumerate([(380, 120, 1.0), (1250, 80, 0.8), (1900, 150, 1.1)]):
        o.append(cloud(cx + 60 * ((i + k) % 3), cy, s))
    for row, y in enumerate([420, 600, 780, 960]):
        for j in range(6):
            x = 180 + j * 340 + (row % 2) * 150 + (i * 37) % 90
            if x > w - 160:
                continue
            o.append(path(f'M{x} {y} q30 -24 60 0 t60 0', 'none', '#ffffff', 8, ' opacity="0.55"'))
    if i % 2 == 0:  # a far-off sailing boat
        o.append(icon('Ocean_Room', 1700, 360, 0.9))
    write(f'{ROOT}/{ART}/sea_{i}.svg', svg(w, TILE_H, ''.join(o), pw=w // 2, ph=TILE_H // 2))
    sprite_json(f'{ROOT}/{ART}/sea_{i}.sprite.json', (0.5, 0.5), ppu=50)


def island(key, theme, hull):
    W, Hh = 520, 440
    o = [path('M40 330 Q260 250 480 330 Q470 400 260 410 Q50 400 40 330 Z', '#ffe3a3', OUT, 6),
         path('M70 330 Q260 280 450 330 Q430 350 260 356 Q90 350 70 330 Z', '#8fd16a', OUT, 5),
         path('M120 210 H400 V335 H120 Z', hull, OUT, 6),
         path('M96 218 L260 96 L424 218 Z', '#ff7b7b', OUT, 6),
         rr(232, 262, 56, 73, 14, '#a0663c', OUT, 5),
         rr(150, 240, 56, 48, 10, '#ffffff', OUT, 5),
         rr(314, 240, 56, 48, 10, '#ffffff', OUT, 5),
         emblem(theme, 260, 168),
         path('M470 330 q-10 -60 10 -120', 'none', '#7a5230', 8),
         circ(482, 206, 26, '#5cc27a', OUT, 4)]
    write(f'{ROOT}/{ART}/island_{key.lower()}.svg', svg(W, Hh, ''.join(o)))
    sprite_json(f'{ROOT}/{ART}/island_{key.lower()}.sprite.json', (0.5, 0.5), ppu=100)


def label(name, text, fill, size):
    W, Hh = 380, 120
    o = [rr(10, 14, 360, 96, 46, '#000000', extra=' opacity="0.15"'),
         rr(10, 8, 360, 96, 46, fill, OUT, 6),
         f'<text x="190" y="{58 + size * 0.36:.0f}" font-family="{FONT}" font-size="{size}" font-weight="bold" '
         f'fill="#ffffff" text-anchor="middle">{text}</text>']
    write(f'{ROOT}/{ART}/{name}.svg', svg(W, Hh, ''.join(o)))
    sprite_json(f'{ROOT}/{ART}/{name}.sprite.json', (0.5, 0.5), ppu=100)


def sign(name, face):
    W, Hh = 300, 380
    o = [rr(135, 170, 30, 200, 10, '#a0663c', OUT, 5),
         rr(20, 30, 260, 170, 36, '#ffd59e', OUT, 7),
         face]
    write(f'{ROOT}/{ART}/{name}.svg', svg(W, Hh, ''.join(o)))
    sprite_json(f'{ROOT}/{ART}/{name}.sprite.json', (0.5, 0.5), ppu=100)


def ui_icons():
    # The map button: a folded map with a red pin.
    o = [circ(60, 64, 54, '#000000', extra=' opacity="0.18"'), circ(60, 58, 54, '#ffffff', OUT, 6),
         path('M26 38 L48 30 L72 40 L94 32 V78 L72 86 L48 76 L26 84 Z', '#9be38a', OUT, 5),
         path('M48 30 V76 M72 40 V86', 'none', OUT, 4),
         path('M60 66 C46 50 50 34 60 34 C70 34 74 50 60 66 Z', '#ff5f5f', OUT, 4), circ(60, 45, 5, '#ffffff')]
    write(f'{ROOT}/Art/UI/map.svg', svg(120, 120, ''.join(o)))
    # The grown-up corner: a small grey gear, quiet beside the child's bright buttons.
    teeth = ''.join(f'<rect x="52" y="10" width="16" height="22" rx="4" fill="#adb5bd" stroke="{OUT}" stroke-width="4" '
                    f'transform="rotate({a} 60 60)"/>' for a in range(0, 360, 45))
    o = [teeth, circ(60, 60, 36, '#adb5bd', OUT, 5), circ(60, 60, 14, '#f1f3f5', OUT, 4)]
    write(f'{ROOT}/Art/UI/gear.svg', svg(120, 120, ''.join(o)))


def ref(p):
    return {"ref": p}


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": amin, "anchorMax": amax, "pivot": pivot,
                                                 "anchoredPosition": pos, "sizeDelta": size}}



def app_view(name):
    """A view of one promoted app: the icon ("target", its tap leads through the gate) and the
    badge over it ("moreapp"). Both stay hidden until the icon has arrived, and then show in
    their own colours (white tint). The view itself stays active (it draws nothing of its own),
    because the lists show the copies made of it as they are."""
    return {"name": name, "components": [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, 0], [215, 215])],
            "children": [{"name": "target", "active": False,
                          "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [215, 215]),
                                         {"type": "UiImage", "fields": {"preserveAspect": True}},
                                         {"type": "Button"}],
                          "children": [{"name": "moreapp", "active": False,
                                        "components": [rect([1, 1], [1, 1], [0.5, 0.5], [-30, -30], [80, 80]),
                                                       {"type": "UiImage"}]}]}]}


def promotion_nodes():
    """The maker's other apps beside the map: the two side lists of the promotion panel and a
    strip of four icons along the bottom. They ask the promotion server only when
    assets/services/servers.json names one; as shipped they hide themselves at once."""
    def side(name, x, pivot_x):
        return {"name": name, "components": [
            rect([pivot_x, 0.5], [pivot_x, 0.5], [pivot_x, 0.5], [x, 0], [215, 1080]),
            {"type": "VerticalLayoutGroup", "fields": {"spacing": 40, "childAlignment": "MiddleCenter",
                                                      "childControlWidth": False,
                                                      "childControlHeight": False,
                                                      "childForceExpandWidth": False,
                                                      "childForceExpandHeight": False}},
            {"type": "BaseAdapter", "fields": {"adaptView": ref("BigMap/MapCanvas/MoreApp/AppView")}}]}
    panel = {"name": "MoreApp", "components": [
        rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
        # As many icons as fit between margins: 200 px at the top keep the back button and the
        # signs free, 40 px at the bottom keep the strip's corner free (three icons a side).
        {"type": "MoreApp", "fields": {"m_ifShowMoreAppIcon": True, "m_ifShowAdTxt": False, "m_ifChristmas": False,
                                       "m_llayout": "ConstraitBetweenWidgets", "m_lborderRange": [200, 40],
                                       "m_rlayout": "ConstraitBetweenWidgets", "m_rborderRange": [200, 40]}}],
        "children": [app_view("AppView"), side("l", 40, 0), side("r", -40, 1),
                     {"name": "ChristmasSV", "active": False,
                      "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [207, 1061])]}]}
    strip = {"name": "MoreAppCount", "components": [
        rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 30], [4 * 215 + 3 * 40, 215]),
        {"type": "MoreAppCount", "fields": {"m_ifShowMoreAppIcon": False, "showappIconCount": 4,
                                            "moreAppTf": ref("BigMap/MapCanvas/MoreAppCount"),
                                            "icon": ref("BigMap/MapCanvas/MoreApp/AppView")}}],
        "children": [{"name": "Content", "components": [
            rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
            {"type": "HorizontalLayoutGroup", "fields": {"spacing": 40, "childControlWidth": False,
                                                        "childControlHeight": False,
                                                        "childForceExpandWidth": False,
                                                        "childForceExpandHeight": False}}]}]}
    return [panel, strip]


def template():
    tiles = [node(f'Bg_{i}', ((i - 1) * TILE_W / 100.0, 0, 0),
                  [spr(f'{ART}/sea_{i}', -100), {"type": "BM_Bg"}]) for i in range(TILES)]
    games = []
    for k, (key, theme, _) in enumerate(GAMES):
        x = GAME_X0 + k * GAME_DX
        y = -0.6 if k % 2 else 0.4
        label_node = node('Label', (0, -1.9, 0), [spr(f'{ART}/label_soon_en', 12)])
        floating = node('Float', (0, 0, 0), [spr(f'{ART}/island_{key.lower()}', 10)], [label_node])
        games.append(node(f'Game_{key}', (x, y, 0),
                          [{"type": "BoxCollider", "fields": {"center": [0, -0.3, 0], "size": [4.6, 4.0, 1]}},
                           {"type": "MapItem", "fields": {"itemName": key, "isDownload": False}}],
                          [floating]))
    back_sign = node('BM_Back', (-6.2, 3.1, 0),
                     [spr(f'{ART}/sign_back', 20),
                      {"type": "BoxCollider", "fields": {"size": [2.8, 3.6, 1]}}, {"type": "BM_Back"}])
    rate_sign = node('BM_HaoPing', (6.2, 3.1, 0),
                     [spr(f'{ART}/sign_rate', 20),
                      {"type": "BoxCollider", "fields": {"size": [2.8, 3.6, 1]}}, {"type": "BM_HaoPing"}])
    cam = node('BMCam', (0, 0, -30), [{"type": "Camera", "fields": {
        "orthographicSize": 5.4, "depth": 5, "clearFlags": "SolidColor", "backgroundColor": "#4fb8f0"}}])
    canvas = {"name": "MapCanvas", "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 70, "matchWidthOrHeight": 1}}],
        "children": [
            {"name": "Blocker", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                     "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
                {"type": "UiImage", "fields": {"color": [0, 0, 0, 0]}}]},
            {"name": "Back_Btn", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                     "anchoredPosition": [36, -36], "sizeDelta": [150, 150]}},
                {"type": "UiImage", "fields": {"sprite": "Art/UI/back", "preserveAspect": True}},
                {"type": "Button"}]}] + promotion_nodes()}
    root = node('BigMap', (0, MAP_Y, 0), [{"type": "BigMap", "fields": {
        "download_SprZh": f'{ART}/label_download_zh', "comingSoon_SprZh": f'{ART}/label_soon_zh',
        "back_Btn": ref("BigMap/MapCanvas/Back_Btn"),
        "BMCam": ref('BigMap/BMCam')}}],
        [cam] + tiles + games + [back_sign, rate_sign, canvas], active=False)
    write(f'{ROOT}/BigMap/BigMap.template.json', json.dumps(root, indent=1, ensure_ascii=False) + '\n')


def main():
    for i in range(TILES):
        sea_tile(i)
    for key, theme, hull in GAMES:
        island(key, theme, hull)
    label('label_download_en', 'Download', '#40c057', 60)
    label('label_soon_en', 'Coming soon', '#ff922b', 52)
    label('label_download_zh', '下载', '#40c057', 64)
    label('label_soon_zh', '敬请期待', '#ff922b', 60)
    sign('sign_back', path('M70 115 L130 65 V95 H220 V135 H130 V165 Z', '#ff922b', OUT, 6))
    sign('sign_rate', star(150, 112, 70, '#ffd43b', OUT, 6) + heart(150, 118, 16, '#ff5f8f'))
    ui_icons()
    template()


if __name__ == '__main__':
    main()
