/*
 * Turns one threaded request job into a blocking call: the caller fills in the request,
 * runkxreqjob starts the job, waits and copies out its results. One object serves one run, and the
 * destructor frees the job unless it has been left to free itself.
 */
#include "base/net/uReqf.h"

const QString ReqAppClosingText = QStringLiteral("程序正在退出，请求已取消！");

TKxReqJobf::TKxReqJobf()
    : KxReqJob(new TKxReqJob)
{
    KxReqJob->setFreeOnTerminate(false);
}

TKxReqJobf::~TKxReqJobf()
{
    if (!KxReqJob)
        return;
    if (KxReqJob->Started() && !KxReqJob->isFinished()) {
        KxReqJob->Abandon();
        return;
    }
    KxReqJob->wait();
    KxReqJob->Ended();
    delete KxReqJob;
}

void TKxReqJobf::setMethod(const QString& method)
{
    KxReqJob->Request.setMethod(method);
}

void TKxReqJobf::setId(const Json& id)
{
    KxReqJob->Request.setId(id);
}

bool TKxReqJobf::runkxreqjob(QString& errdesc, Json& Value, QString& AElapsedTicks)
{
    errdesc.clear();
    Value = Json();
    AElapsedTicks.clear();
    if (!KxReqJob || KxReqJob->Started()) {
        errdesc = QStringLiteral("请求已发送过！");
        return false;
    }
    KxReqJob->Run();
    if (!WaitForRequestThread(KxReqJob)) {
        // Still running: leave it alone; it frees itself when it ends.
        KxReqJob->Abandon();
        KxReqJob = nullptr;
        errdesc = ReqAppClosingText;
        return false;
    }
    // The thread is joined before the results are read, so the job can't still be writing them.
    KxReqJob->wait();
    errdesc = KxReqJob->errMsg();
    Value = KxReqJob->resultobj();
    AElapsedTicks = KxReqJob->ReqElapsedTicks();
    KxReqJob->requestInterruption();
    return KxReqJob->Ok();
}

QString EncodeBase64Text(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    // For example U+4E2D contributes only the byte 2D, which encodes as "LQ==".
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = char(text.at(i).unicode() & 0xFF);
    return QString::fromLatin1(bytes.toBase64());
}
