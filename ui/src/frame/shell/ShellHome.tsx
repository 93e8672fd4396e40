// Home until the season screens provide their own: the school's header
// with the phase actions.
import { FrameBody, Page, PageHeader } from "../layout";
import type { ShellScreenProps } from "./types";

export function ShellHome({ eyebrow, school, nickname, colors, actions, game }: ShellScreenProps) {
  return (
    <FrameBody school={colors}>
      <Page>
        <PageHeader eyebrow={eyebrow} title={school ? `${school} ${nickname ?? ""}`.trim() : game.name} school={colors}>
          {actions}
        </PageHeader>
      </Page>
    </FrameBody>
  );
}
