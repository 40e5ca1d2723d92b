/*
 * Supplies the batch agreement's wording to the shared frame and shows it from the constructor,
 * which is possible because nothing is fetched.
 */
#include "ui/purchase/fraDgProtocolBat.h"

TfaDgprotocolBat::TfaDgprotocolBat(QWidget* owner)
    : TfaDgAgreement(owner, QStringLiteral("Vornex批量过滤协议"),
                     {QStringLiteral("“批量过滤”服务是Vornex软件提供的无责任免费服务，如出现系统问题或其他原因及人力不可抗拒因素所导致批量任务无法上传成功的，Vornex软件将对未上传成功的方案做撤单返Fenlo币、购彩款处理，除此之外，不承担任何责任。"),
                      QStringLiteral("由于“批量过滤”功能任务数据量较大，所以在您提交批量任务之后直到所有方案完成做单需要花费一定的时间，我们会尽快为您完成做单。")})
{
    setObjectName(QStringLiteral("fdgprtclbt1"));
    showhtml();
}
