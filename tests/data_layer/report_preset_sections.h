#pragma once

// The 27 section switches of a report preset as the service names them: the three it may leave
// out (read as false), then the 24 it always sends.

namespace vx::test {

inline const char* const kPresetSectionsFalseWhenMissing[] = {"scan_summary", "meridian_balance_summary",
                                                              "insights_page"};
inline const char* const kPresetSectionsRequired[] = {"graphs_baseline",
                                                      "graphs_yin_yang",
                                                      "graphs_energy_cycle",
                                                      "graphs_orb",
                                                      "graphs_orb_simple",
                                                      "graphs_orb_expert",
                                                      "graphs_horary",
                                                      "graphs_5_elements",
                                                      "graphs_by_element",
                                                      "graphs_ratios",
                                                      "graphs_information",
                                                      "graphs_graph_changes",
                                                      "graphs_musculoskeletal",
                                                      "clinic_treatment_points",
                                                      "clinic_expanded_care",
                                                      "home_treatment_points",
                                                      "home_homecare",
                                                      "dietary_food_list",
                                                      "dietary_tcm_patterns",
                                                      "notes",
                                                      "attachments",
                                                      "chief_complaints",
                                                      "photos",
                                                      "location_indications"};

}  // namespace vx::test
