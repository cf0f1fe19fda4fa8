#include "TGDataAccess/Models/Crm.h"

#include "TGDataAccess/AutoMapperConfig.h"

namespace TGDataAccess::Models {

std::shared_ptr<Crm> Crm::CrmFromTemplate(const CrmTemplate& crmTemplate) {
    return std::make_shared<Crm>(AutoMapperConfig::Mapper().Map<Crm>(crmTemplate));
}

std::shared_ptr<CrmTemplate> CrmTemplate::GetFromCRM(const Crm& crm, CrmTemplateType templateType) {
    auto result = std::make_shared<CrmTemplate>(AutoMapperConfig::Mapper().Map<CrmTemplate>(crm));
    result->TemplateType = templateType;
    return result;
}

std::shared_ptr<Crm> CrmTemplate::CreateCrm() const {
    return std::make_shared<Crm>(AutoMapperConfig::Mapper().Map<Crm>(*this));
}

} // namespace TGDataAccess::Models
