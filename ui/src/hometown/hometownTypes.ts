// The `hometown_map` reply.
import type { Id } from "../frame/api";

export interface HometownPlayer {
  id: Id;
  first_name: string;
  last_name: string;
  position: string;
  hometown: string;
  home_state: string;
  lat: number;
  lon: number;
  miles: number;
  first_year: number | null;
  last_year: number | null;
  current: boolean;
}

export interface HometownReply {
  campus: { city: string; state: string; lat: number; lon: number };
  players: HometownPlayer[];
}
