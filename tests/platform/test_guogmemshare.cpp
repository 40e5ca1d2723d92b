// The instant-parlay tool's shared blocks: each block's bytes against a hand-made image of its
// layout (cut texts, GBK), the tool's readers on the same images, and the blocks on POSIX
// shared memory (mode, fresh content, a stale object, the tool's side, removal on close).

#include "platform/GuogMemLayout.h"
#include "platform/UGuogMemShare.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A block image: every byte `fill` except the fields put in by hand.
struct Image {
    std::vector<uint8_t> b;
    Image(int size, uint8_t fill) : b(size_t(size), fill) {}
    Image& i32(int at, int32_t v)
    {
        for (int k = 0; k < 4; ++k)
            b[size_t(at + k)] = uint8_t(uint32_t(v) >> (8 * k));
        return *this;
    }
    Image& str(int at, const QByteArray& text)
    {
        b[size_t(at)] = uint8_t(text.size());
        for (int k = 0; k < text.size(); ++k)
            b[size_t(at + 1 + k)] = uint8_t(text[k]);
        return *this;
    }
    Image& byte(int at, uint8_t v)
    {
        b[size_t(at)] = v;
        return *this;
    }
};

const QString Hash = QStringLiteral("0123456789abcdef0123456789abcdef");
QString Matches()
{
    return QStringLiteral("1001,").repeated(40);   // 200 characters: cut to 128
}
// "1串" seven times (21 bytes): a str[20] cuts before the last "串", after 19 bytes.
const QString LongPass = QStringLiteral("1串1串1串1串1串1串1串");
const QByteArray LongPassCut = QByteArray::fromHex("31b4ae31b4ae31b4ae31b4ae31b4ae31b4ae31");
const QByteArray GbkPrizeFirst = QByteArray::fromHex("d6d0bdb1d3c5cfc8");
const QByteArray GbkMixedCut = QByteArray::fromHex("bbecbacfb9fdc2cbb7bd");
const QByteArray GbkSystemPick = QByteArray::fromHex("cfb5cdb3cdc6bcf6");
QString Sp(int n)
{
    QString sp;
    while (sp.size() < n)
        sp += QStringLiteral("1.85/3.20/4.10,");
    return sp.left(n);
}

TGuogDcData DcPlan()
{
    TGuogDcData d;
    d.id = 20261217;
    d.betsBefore = 40;
    d.betsAfter = 15;
    d.ratio = QStringLiteral("38%");
    d.pass = LongPass;
    d.filterType = QStringLiteral("中奖优先");
    d.multiple = 3;
    d.money = 90;
    d.hash = Hash;
    d.matches = Matches();
    d.issue = QStringLiteral("26121712345");
    d.progress = 2;
    d.prize = QStringLiteral("1,234.50");
    return d;
}
Image DcImage(uint8_t fill, const QByteArray* filterType)
{
    Image m(272, fill);
    m.i32(0, 20261217).i32(4, 40).i32(8, 15).str(12, "38%").str(18, LongPassCut);
    if (filterType)
        m.str(39, *filterType);
    m.i32(52, 3).i32(56, 90).str(60, Hash.toLatin1()).str(93, Matches().left(128).toLatin1());
    m.str(222, "2612171234").i32(236, 2).str(240, "1,234.50").byte(271, 0);
    return m;
}
// What the tool reads back from DcImage.
TGuogDcData DcRead(const QString& filterType)
{
    TGuogDcData d = DcPlan();
    d.pass = QStringLiteral("1串1串1串1串1串1串1");
    d.filterType = filterType;
    d.matches = Matches().left(128);
    d.issue = QStringLiteral("2612171234");
    return d;
}

TGuogJcData JcPlan(bool proxyList)
{
    TGuogJcData d;
    d.id = 88;
    d.progress = 3;
    d.prize = QStringLiteral("1,234.50");
    d.matches = QStringLiteral("2026121701,2026121702");
    d.sp1 = Sp(255);
    d.sp2 = Sp(300).mid(255);
    if (proxyList) {
        d.amountBefore = QStringLiteral("2,000.00");
        d.multipleText = QStringLiteral("5");
        d.totalAmount = QStringLiteral("10,000.00");
        d.multiple = 5;
        d.proxyList = true;
        d.invested = 10000;
    } else {
        d.tmo = 7;
        d.tmv = 9;
        d.mixed = 1;
        d.invested = 2000;
    }
    d.filterType = QStringLiteral("系统推荐");
    d.filterKind = QStringLiteral("混合过滤方式");
    d.hash = Hash;
    d.pass = QStringLiteral("2串1,3串1");
    d.betsBefore = 1000;
    d.betsAfter = 300;
    d.ratio = QStringLiteral("30%");
    return d;
}
Image JcImage(uint8_t fill, bool proxyList)
{
    Image m(860, fill);
    m.i32(0, 88).i32(4, 3).str(8, "1,234.50").str(39, "2026121701,2026121702");
    m.str(168, Sp(255).toLatin1()).str(424, Sp(300).mid(255).toLatin1());
    if (proxyList)
        m.str(680, "2,000.00").str(701, "5").str(708, "10,000.00");
    m.i32(740, proxyList ? 5 : 0).str(744, GbkSystemPick).str(755, GbkMixedCut).byte(766, proxyList ? 1 : 0);
    m.str(767, Hash.toLatin1()).str(800, QByteArray::fromHex("32b4ae312c33b4ae31"));
    m.i32(824, 1000).i32(828, 300).str(832, "30%").i32(840, proxyList ? 10000 : 2000);
    m.i32(844, proxyList ? 0 : 7).i32(848, proxyList ? 0 : 9).byte(852, 0).i32(856, proxyList ? 0 : 1);
    return m;
}
TGuogJcData JcRead(bool proxyList)
{
    TGuogJcData d = JcPlan(proxyList);
    d.filterKind = QStringLiteral("混合过滤方");
    if (!proxyList)
        d.amountBefore = d.multipleText = d.totalAmount = QString();
    return d;
}

TGuogR9Data R9Plan()
{
    TGuogR9Data d;
    d.id = 501;
    d.issue = QStringLiteral("26001");
    d.matches = QStringLiteral("1,2,3,4,5,6,7,8,9");
    d.hash = Hash;
    d.pass = QStringLiteral("---");
    d.betsBefore = 3000;
    d.betsAfter = 200;
    d.ratio = QStringLiteral("7%");
    d.multiple = 2;
    d.money = 800;
    return d;
}
Image R9Image(uint8_t fill)
{
    Image m(228, fill);
    m.i32(0, 501).str(4, "26001").str(15, "1,2,3,4,5,6,7,8,9").str(144, Hash.toLatin1()).str(177, "---");
    m.i32(200, 3000).i32(204, 200).str(208, "7%").i32(216, 2).i32(220, 800).byte(224, 0);
    return m;
}

const QString LongUrl = QStringLiteral("http://127.0.0.1:18480/") + QString(100, QLatin1Char('a'));
Image TypeImage(uint8_t fill)
{
    return Image(132, fill).str(0, "JcGuogMemShareData").str(31, LongUrl.left(100).toLatin1());
}

struct BlockCase {
    const char* name;
    int size;
    std::function<void(std::span<uint8_t>)> write;
    std::function<Image(uint8_t fill)> image;
    std::function<void(std::span<const uint8_t>)> checkRead;
};

std::vector<BlockCase> Cases()
{
    static const QByteArray empty;
    return {
        {"single match: the row's filter type", 272, [](auto b) { WriteGuogBlock(b, DcPlan()); },
         [](uint8_t f) { return DcImage(f, &GbkPrizeFirst); },
         [](auto b) { EXPECT_EQ(ReadGuogDcBlock(b), DcRead(QStringLiteral("中奖优先"))); }},
        {"win/lose: filter type written empty", 272,
         [](auto b) {
             TGuogDcData d = DcPlan();
             d.filterType = QString();
             WriteGuogBlock(b, d);
         },
         [](uint8_t f) { return DcImage(f, &empty); },
         [](auto b) { EXPECT_EQ(ReadGuogDcBlock(b), DcRead(QString())); }},
        {"score: filter type not written", 272,
         [](auto b) {
             TGuogDcData d = DcPlan();
             d.filterType.reset();
             WriteGuogBlock(b, d);
         },
         [](uint8_t f) { return DcImage(f, nullptr); },
         [](auto b) { EXPECT_EQ(ReadGuogDcBlock(b), DcRead(QString())); }},
        {"jingcai proxy-bet list", 860, [](auto b) { WriteGuogBlock(b, JcPlan(true)); },
         [](uint8_t f) { return JcImage(f, true); }, [](auto b) { EXPECT_EQ(ReadGuogJcBlock(b), JcRead(true)); }},
        {"jingcai plans: the proxy-bet fields left as they were", 860, [](auto b) { WriteGuogBlock(b, JcPlan(false)); },
         [](uint8_t f) { return JcImage(f, false); }, [](auto b) { EXPECT_EQ(ReadGuogJcBlock(b), JcRead(false)); }},
        {"choose 9", 228, [](auto b) { WriteGuogBlock(b, R9Plan()); }, [](uint8_t f) { return R9Image(f); },
         [](auto b) { EXPECT_EQ(ReadGuogR9Block(b), R9Plan()); }},
        {"type block: the address cut to 100 bytes", 132,
         [](auto b) { WriteGuogBlock(b, TGuogTypeData{QStringLiteral("JcGuogMemShareData"), LongUrl}); },
         [](uint8_t f) { return TypeImage(f); },
         [](auto b) {
             EXPECT_EQ(ReadGuogTypeBlock(b), (TGuogTypeData{QStringLiteral("JcGuogMemShareData"), LongUrl.left(100)}));
         }},
    };
}

bool ObjectExists(const QString& name)
{
    const int fd = ::shm_open(GuogMemShareObjectName(name).toLocal8Bit().constData(), O_RDONLY, 0);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}
// Makes the named object by hand (as another program would have left it), filled with fill.
bool MakeObject(const QString& name, int size, uint8_t fill)
{
    const QByteArray object = GuogMemShareObjectName(name).toLocal8Bit();
    const int fd = ::shm_open(object.constData(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || ::ftruncate(fd, size) != 0)
        return false;
    const QByteArray bytes(size, char(fill));
    const bool ok = ::write(fd, bytes.constData(), size_t(size)) == size;
    ::close(fd);
    return ok;
}
}

TEST(GuogMemLayout, WritersPutEveryFieldWhereTheLayoutSaysAndNothingElse)
{
    for (const BlockCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A block still holding old bytes: what a writer leaves alone keeps them.
        std::vector<uint8_t> block(size_t(c.size), 0xEE);
        c.write(block);
        const Image want = c.image(0xEE);
        ASSERT_EQ(block.size(), want.b.size());
        for (size_t k = 0; k < block.size(); ++k)
            EXPECT_EQ(int(block[k]), int(want.b[k])) << "byte " << k;
    }
}

TEST(GuogMemLayout, TheToolReadsTheImagesBack)
{
    for (const BlockCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Image image = c.image(0);
        c.checkRead(image.b);
    }
    // A length byte beyond the field reads the field's bytes only.
    Image m = R9Image(0);
    m.b[4] = 200;
    EXPECT_EQ(ReadGuogR9Block(m.b).issue.size(), 10);
}

TEST(GuogMemShare, ProgramsBlocksArePrivateFreshAndGoneWhenClosed)
{
    const QString kx = QString::fromLatin1(KxGuogBlock);
    EXPECT_FALSE(CreateGuogMemShare(QStringLiteral("OtherMemShareData"), false));
    EXPECT_TRUE(GetKxGuogMemShare().empty());

    // A stale object of the same name, full of old bytes, is replaced by a fresh one.
    ASSERT_TRUE(MakeObject(kx, 272, 0xAB));
    ASSERT_TRUE(CreateGuogMemShare(kx, false));
    const std::span<uint8_t> view = GetKxGuogMemShare();
    ASSERT_EQ(view.size(), 272u);
    EXPECT_TRUE(std::all_of(view.begin(), view.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(GetGuogMemShare(kx).data(), view.data());
    EXPECT_TRUE(GetJcGuogMemShare().empty());

    struct stat st {};
    const int fd = ::shm_open(GuogMemShareObjectName(kx).toLocal8Bit().constData(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fstat(fd, &st), 0);
    ::close(fd);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 272);
    EXPECT_TRUE(GuogMemShareObjectName(kx).contains(QString::number(::getuid())));

    CloseGuogMemShare(kx);
    EXPECT_TRUE(GetKxGuogMemShare().empty());
    EXPECT_FALSE(ObjectExists(kx));
}

TEST(GuogMemShare, ToolOpensTheProgramsBlockOfTheRightSizeOnly)
{
    const QString r9 = QString::fromLatin1(R9GuogBlock);
    EXPECT_FALSE(CreateGuogMemShare(r9, true));   // nothing to open

    ASSERT_TRUE(MakeObject(r9, 228, 0x5A));
    ASSERT_TRUE(CreateGuogMemShare(r9, true));
    ASSERT_EQ(GetR9GuogMemShare().size(), 228u);
    EXPECT_EQ(GetR9GuogMemShare()[224], 0x5A);
    GetR9GuogMemShare()[224] = 1;   // the handshake, seen by the program
    CloseGuogMemShare(r9);
    EXPECT_TRUE(ObjectExists(r9));   // the tool never removes the program's block
    const int fd = ::shm_open(GuogMemShareObjectName(r9).toLocal8Bit().constData(), O_RDONLY, 0);
    uint8_t handshake = 0;
    EXPECT_EQ(::pread(fd, &handshake, 1, 224), 1);
    ::close(fd);
    EXPECT_EQ(handshake, 1);
    ::shm_unlink(GuogMemShareObjectName(r9).toLocal8Bit().constData());

    // An object of another size is not taken for the block.
    ASSERT_TRUE(MakeObject(r9, 100, 0));
    EXPECT_FALSE(CreateGuogMemShare(r9, true));
    EXPECT_TRUE(GetR9GuogMemShare().empty());
    ::shm_unlink(GuogMemShareObjectName(r9).toLocal8Bit().constData());
}

// A tool window opens beside its owner, further tools cascaded, always on the screen.
TEST(GuogToolPlace, BesideTheOwnerCascadedOnTheScreen)
{
    const QRect screen(0, 0, 1280, 1000);
    const int w = GuogToolSize.width(), h = GuogToolSize.height();
    const struct {
        const char* name;
        QRect owner;
        int k;
        QPoint at;
    } cases[] = {
        {"room on the right", QRect(10, 50, 700, 500), 0, QPoint(717, 50)},
        {"the second tool one step further", QRect(10, 50, 700, 500), 1, QPoint(741, 74)},
        {"no room on the right: on the left", QRect(560, 50, 700, 500), 0, QPoint(560 - 8 - w, 50)},
        {"no room either side: over the owner's right end", QRect(100, 50, 1100, 500), 0,
         QPoint(100 + 1100 - 1 - w, 50)},
        {"kept on the screen at its foot", QRect(10, 900, 700, 90), 0, QPoint(717, 1000 - h)},
        {"an owner off the screen's left edge", QRect(-500, -40, 400, 300), 0, QPoint(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = GuogToolPlace(c.owner, screen, c.k);
        EXPECT_EQ(at, c.at);
        EXPECT_TRUE(screen.contains(QRect(at, GuogToolSize)));
    }
    EXPECT_EQ(GuogPlaceFromText(QStringLiteral("12,-3")), QPoint(12, -3));
    for (const char* bad : {"", "12", "a,b", "1,2,3"})
        EXPECT_EQ(GuogPlaceFromText(QString::fromLatin1(bad)), std::nullopt) << bad;
}
