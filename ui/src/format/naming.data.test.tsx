import { render, screen } from "@testing-library/react";
import { afterEach, expect, it } from "vitest";
import { DataTable } from "../controls/DataTable";
import { Section } from "../frame/layout";
import { applyNaming, finishLabels, stageLabels } from "./naming";
import { SchoolName } from "../frame/school";

afterEach(() => applyNaming(null));

it("renames the interface's labels but never the data shown with them", () => {
  applyNaming({ series_short: "Crown", finals: "Crown Finals", playoff: "Grand Bracket" });
  const rows = [{ id: 1, school: "Omaha NCAA Academy", finish: "finals" as const }];
  render(
    <Section label={finishLabels.cws}>
      <SchoolName id={1}>Omaha CWS Club</SchoolName>
      <DataTable
        columns={[
          { key: "school", label: "School", render: (r) => r.school },
          { key: "finish", label: stageLabels.final, render: (r) => finishLabels[r.finish] },
        ]}
        rows={rows}
        rowKey={(r) => r.id}
      />
    </Section>,
  );
  expect(screen.getByText("Crown")).toHaveClass("eyebrow");
  expect(screen.getByText("Omaha CWS Club")).toBeInTheDocument();
  expect(screen.getByRole("cell", { name: "Omaha NCAA Academy" })).toBeInTheDocument();
  expect(screen.getByRole("columnheader", { name: "Crown Finals" })).toBeInTheDocument();
  expect(screen.getByRole("cell", { name: "Crown Finals" })).toBeInTheDocument();
});
