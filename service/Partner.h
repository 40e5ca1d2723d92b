#pragma once
// The partner projects the local service keeps for its users: what was placed on the partner
// site Pelmora (site 0) for a plan, listed by "3003" id 5. The syndicate windows' requests
// place their projects here through placePartnerProject; the demo data places records of every
// type and status.
#include <QString>
#include <cstdint>

namespace vsvc {
class ServiceDb;

struct PartnerProject {
    int64_t accountId = 0;
    int site = 0;            // 0 Pelmora
    int clot = 1;            // 1 single match, 10 jingcai, 20 choose 9
    QString userName;        // the user's name on the partner site
    QString lotIssue;        // the issue
    QString betId;           // the service's plan number
    QString lotDate;         // kick-off of the first match, "yyyy-MM-dd hh:mm:ss"
    QString sendDate;        // when the syndicate was initiated, same form
    QString projectId;       // the partner's project number (digits)
    int projectType = 0;     // 0 unknown, 1 direct purchase, 2 syndicate, 3 syndicate with codes later
    int projectStatus = 0;   // 0 unknown, 1 initiated, 2 initiation failed, 3 uploaded, 4 upload failed
};

// Records a project; returns its row id.
int64_t placePartnerProject(ServiceDb& db, const PartnerProject& project);
}
